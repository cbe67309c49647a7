#pragma once

// Forms and the application object. A form is created from its class's description
// (T::Description()) by TForm::Create or TApplication::CreateForm:
//   components created row by row -> menu bar built -> layout scaled and sized ->
//   Loaded() of every component -> OnCreate through the dispatcher.
// Every event handler runs through Dispatch, which hands a failure to the application's
// default handler: one message box, then the program goes on.

#include "forms/classes.h"
#include "forms/description.h"
#include "platform/menu.h"

#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QApplication;
class QWidget;
class TControl;
class TMainMenu;
class TApplication;

class TForm : public TComponent
{
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Creates a form of class T and loads T::Description(). An exception from loading (a
    // component's Loaded hook) frees the form and propagates; one from OnCreate is reported
    // and the form is still returned. The form is not shown.
    template <class T> static T* Create(TComponent* owner)
    {
        T* none = nullptr;
        return CreateInto<T>(owner, none);
    }

    // Unique among live forms: a name taken (ASCII letters compared without case) becomes
    // the first free "name_1", "name_2", ...
    void SetName(std::string_view name) override;

    QString Caption() const;
    void SetCaption(const QString& caption);
    std::optional<QString> GetTextProperty(std::string_view property) const override;
    bool SetTextProperty(std::string_view property, const QString& value) override;

    // Minimizing the main form hides the other shown forms until it is restored.
    void Show();
    // Closing the main form ends the application; any other form is hidden, or freed when its
    // OnClose asks for it. OnClose may also keep the form open.
    void Close();
    // Frees the form once the event being handled is done.
    void Release();
    bool Visible() const;

    QWidget* Handle() const;
    // The parent of the controls, inside the menu bar and the border margin.
    QWidget* ClientArea() const { return client_; }
    TMainMenu* Menu() const { return menu_; }
    const QFont& Font() const { return font_; }

    int ScaleX(int designed) const;
    int ScaleY(int designed) const;
    // Creates one more component from a row, as loading the description does; for what only
    // the running program knows of (the languages found at start-up).
    TComponent* CreateComponent(const TComponentRow& row);
    // Fits the window to its visible controls (when auto-size is on) and the menu bar.
    void AdjustSize();
    // Chains the controls' tab stops in TabOrder.
    void UpdateTabOrder();

private:
    friend class TApplication;

    template <class T> static T* CreateInto(TComponent* owner, T*& reference)
    {
        std::unique_ptr<T> form(new T(owner));
        reference = form.get();
        try {
            form->Load(T::Description());
        } catch (...) {
            reference = nullptr;
            throw;
        }
        return form.release();
    }

public:
    // The form's top-level widget.
    class Window;

private:
    friend class Window;

    void Load(const TFormDescription& description);
    void ApplyFormProperties(const TFormDescription& description);
    void ComputeScale();
    void PlaceOnFirstShow();
    // Where the window is centred (the primary screen or the main window's frame), if it is.
    std::optional<QRect> CentringArea() const;
    // Moves the window so that its frame, of size outer, is centred on CentringArea.
    void CentreFrame(const QSize& outer);
    // Centres the window again once the window manager's frame is known, if it was guessed
    // wrong.
    void CentreOnceFramed();
    void KeepAboveMainForm();
    void FocusFirstControl();
    std::vector<TControl*> Controls() const;
    // False when the form stays open.
    bool HandleClose();
    void HandleMinimized(bool minimized);

    std::unique_ptr<Window> window_;
    QWidget* client_ = nullptr;
    TMainMenu* menu_ = nullptr;
    QFont font_;
    TPosition position_ = TPosition::Designed;
    TFormCloseHandler onClose_ = nullptr;
    bool autoSize_ = false;
    int borderWidth_ = 0;
    int designedClientWidth_ = 0;
    int designedClientHeight_ = 0;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    bool loading_ = true;
    bool shownBefore_ = false;
    // The frame size the first placement assumed, until the real frame is known.
    std::optional<QSize> centredFrame_;
    std::vector<QPointer<QWidget>> hiddenWithMainForm_;
};

// What a message box shows; the application passes every box through one sink.
struct TMessageBoxRequest
{
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
};
using TMessageBoxSink = std::function<void(const TMessageBoxRequest&)>;

// The real box: modal to the application's windows, the text shown as plain text. The
// application's sink unless replaced.
void ShowMessageBox(const TMessageBoxRequest& request);

class TApplication : public TComponent
{
public:
    // Qt is given the program name alone: the program reads no command-line arguments.
    // Uses the Qt application object when one exists already (tests), else owns one.
    explicit TApplication(const char* programName);
    ~TApplication() override;

    const QString& Title() const { return title_; }
    void SetTitle(const QString& title);

    // Creates a form owned by the application; the first one created becomes the main form.
    // reference points at the form while it loads, and is null if loading fails.
    template <class T> void CreateForm(T*& reference)
    {
        T* form = TForm::CreateInto<T>(this, reference);
        if (mainForm_ == nullptr)
            mainForm_ = form;
    }

    TForm* MainForm() const { return mainForm_; }
    // Live forms, in creation order.
    const std::vector<TForm*>& Forms() const { return forms_; }

    // Shows the main form and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The default exception handler: the message in a box with the error icon.
    void HandleException(const std::exception& error);
    // Caption Title; "." appended when the last character sorts above it.
    void ShowException(const QString& message);
    void MessageBox(const TMessageBoxRequest& request);
    // Replaces the sink every box passes through; returns the previous one.
    TMessageBoxSink SetMessageBoxSink(TMessageBoxSink sink);

private:
    friend class TForm;

    std::string programName_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> ownQtApplication_;
    QString title_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> forms_;
    TMessageBoxSink messageBoxSink_;
    bool terminated_ = false;
};

// The one application object, set while a TApplication exists.
extern TApplication* Application;

// Runs an event or creation handler; an exception that leaves it goes to the application's
// default handler instead of crossing Qt's event loop. Returns false when it failed.
bool Dispatch(const std::function<void()>& handler) noexcept;
