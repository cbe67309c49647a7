#pragma once

// The Qt peers behind the component model's objects, for the backend's own files; tests reach
// the widgets through qt_backend.h, and take only the text conversions and the key reading here.

#include "forms/peers.h"
#include "forms/qt/qt_backend.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QApplication;
class QMenu;
class QMenuBar;
class QtMenuBarPeer;
class QRadioButton;
class QStyle;
class QWidget;

inline QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

inline std::u16string FromQString(const QString& text)
{
    return text.toStdU16String();
}

// The font a description names; Qt's font matching picks the closest installed font when the
// machine lacks it.
QFont MakeFont(const TFontDesc& font);

// The text that makes Qt show a caption's access-key marks as Windows does: Qt drops a final
// lone "&", which Windows shows, so it is doubled.
QString MnemonicText(std::u16string_view caption);

// A window title that Qt shows as written: it drops "[*]" (its modified-document marker)
// unless doubled.
QString WindowTitleText(std::u16string_view caption);

// The character a key event types, as the edit box's key filter sees it; none for keys that
// type nothing.
std::optional<char16_t> TypedCharacter(int key, Qt::KeyboardModifiers modifiers,
                                       const QString& text);

class QtFormPeer final : public TFormPeer
{
public:
    explicit QtFormPeer(TFormEvents& events);
    ~QtFormPeer() override;

    QWidget* Window() const;
    QWidget* ClientArea() const { return client_; }

    void SetCaption(std::u16string_view caption) override;
    void SetBorder(TBorderStyle style, const TBorderIcons& icons) override;
    void SetFont(const TFontDesc& font) override;
    void SetMenuBar(TMenuBarPeer& bar) override;
    void Arrange(int borderWidth, TSize client) override;
    TSize WindowSize() const override;
    std::optional<TSize> FrameMargins() const override;
    std::optional<TBounds> FrameBounds() const override;
    void MoveFrameTo(int left, int top) override;
    void KeepOffTaskbar() override;
    void SetVisible(bool visible) override;
    void BringToFront() override;
    void Close() override;
    bool Visible() const override;
    void SetTabOrder(const std::vector<TControlPeer*>& controls) override;
    void FocusFirst(const std::vector<TControlPeer*>& controls) override;

    // The form's top-level widget.
    class WindowView;

private:
    std::unique_ptr<WindowView> window_;
    QWidget* client_ = nullptr;
    QtMenuBarPeer* bar_ = nullptr;
    bool offTaskbar_ = false;
};

// The screens as Qt knows them.
std::optional<TDesktop> QtDesktop();

// Qt calls a plain top-level widget a pane and a message box a dialog; a screen reader expects a
// frame, a dialog and an alert, each named by its caption. Installed once.
void InstallWindowAccessibility();

// What every Qt control peer is besides its model interface: one widget on the form's client
// area.
class QtControl
{
public:
    virtual QWidget* Widget() const = 0;
    // The widgets Tab may stop at, in order (some may refuse the focus for now).
    virtual std::vector<QWidget*> TabStops() const { return {Widget()}; }

protected:
    ~QtControl() = default;
};

QtControl& QtControlOf(TControlPeer& peer);

class QtMenuItemPeer final : public TMenuItemPeer
{
public:
    explicit QtMenuItemPeer(TMenuItemEvents& events);
    ~QtMenuItemPeer() override;

    QAction* EntryAction() const;
    QMenu* Submenu() const { return submenu_.get(); }
    // The caption as Qt writes it, and what the menu shows of it (all of it, or a shortened
    // form where the bar has no room).
    const QString& Text() const { return text_; }
    void ShowText(const QString& text);

    void SetCaption(std::u16string_view caption) override;
    void SetChecked(bool checked) override;
    void AddChild(TMenuItemPeer& child) override;
    void RemoveChild(TMenuItemPeer& child) override;

private:
    TMenuItemEvents& events_;
    QString text_;
    bool checked_ = false;
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> submenu_;
};

class QtMenuBarPeer final : public TMenuBarPeer
{
public:
    QtMenuBarPeer();
    ~QtMenuBarPeer() override;

    QMenuBar* Bar() const { return bar_.get(); }

    void AddItem(TMenuItemPeer& item) override;
    void RemoveItem(TMenuItemPeer& item) override;
    void PlaceAtRightEnd(TMenuItemPeer& item) override;
    void Redraw() override;
    // The bar's width with every item on its one row: that of its items, at least `least`;
    // within `most` pixels, the widest captions shown cut short.
    int FitWidth(int least, int most);

private:
    struct Entry
    {
        QtMenuItemPeer* item;
        bool rightEnd; // this one and those after it stand at the bar's right end
    };

    std::unique_ptr<QStyle> style_;
    std::unique_ptr<QMenuBar> bar_;
    std::vector<Entry> entries_;
};

// Each peer's factory is defined in the file of its peer (qt_form.cpp, qt_label.cpp, ...).
class QtBackend final : public TBackend
{
public:
    QtBackend(const char* programName, std::u16string_view desktopFileName);
    ~QtBackend() override;

    std::unique_ptr<TFormPeer> CreateForm(TFormEvents& events) override;
    std::unique_ptr<TLabelPeer> CreateLabel(TFormPeer& form, TLabelEvents& events) override;
    std::unique_ptr<TEditPeer> CreateEdit(TFormPeer& form, TEditEvents& events) override;
    std::unique_ptr<TButtonPeer> CreateButton(TFormPeer& form, TButtonEvents& events) override;
    std::unique_ptr<TRadioGroupPeer> CreateRadioGroup(TFormPeer& form,
                                                      TRadioGroupEvents& events) override;
    std::unique_ptr<TMenuBarPeer> CreateMenuBar() override;
    std::unique_ptr<TMenuItemPeer> CreateMenuItem(TMenuItemEvents& events) override;

    std::optional<TDesktop> Desktop() const override;
    void ShowMessageBox(const TMessageBoxRequest& request) override;
    bool OpenUrl(std::u16string_view address) override;
    void Run() override;
    void Quit() override;
    void Defer(std::function<void()> call) override;

private:
    std::string programName_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> ownApplication_;
};
