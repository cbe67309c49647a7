#pragma once

// The main menu: a menu bar of items, each a command or a submenu of further items.
// Access keys are chosen automatically (AssignAccessKeys) for the bar whenever it is built and
// for a submenu each time it is about to open, the mark written into the caption. A caption
// change of a bar item rebuilds the bar; of a submenu item, only its submenu; Checked
// rebuilds nothing. The bar is reached from outside through platform/menu.h by position;
// an entry's right-justify flag places it and those after it at the right end of the bar, and
// a rebuild keeps it.

#include "forms/classes.h"
#include "platform/menu.h"

#include <QStringList>

#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QStyle;
class TMenuItem;

class TMainMenu : public TComponent, public NativeMenuBar
{
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    // The bar's items, in order.
    const std::vector<TMenuItem*>& Items() const { return items_; }
    HMENU Handle() { return this; }
    QMenuBar* Bar() const { return bar_.get(); }

    // Puts the bar into the form's window and builds it.
    void AttachTo(TForm& form);
    // Chooses the bar's access keys, then lays the bar out.
    void RebuildBar();

    int ItemCount() const override;
    std::uint32_t ItemType(int position) const override;
    QString ItemText(int position) const override;
    void SetItem(int position, std::uint32_t type, const QString& text) override;
    void Redraw() override;

private:
    friend class TMenuItem;

    std::unique_ptr<QStyle> barStyle_;
    std::unique_ptr<QMenuBar> bar_;
    std::vector<TMenuItem*> items_;
    bool attached_ = false;
};

class TMenuItem : public TComponent
{
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // Row.Parent names the menu or the item this one sits under.
    void ReadDescription(const TComponentRow& row, TForm& form) override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // The items of this item's submenu, in order.
    const std::vector<TMenuItem*>& Items() const { return items_; }
    // The position among the items of the menu or item it sits under.
    int MenuIndex() const;
    TNotifyEvent OnClick;

    // What stands for the item in its menu: the submenu's action, or the command's.
    QAction* EntryAction() const;
    QMenu* Submenu() const { return submenu_.get(); }

    std::optional<QString> GetTextProperty(std::string_view property) const override;
    bool SetTextProperty(std::string_view property, const QString& value) override;

private:
    friend class TMainMenu;

    // Gives the items that take part their access keys; true if any caption changed.
    static bool ChooseAccessKeys(const std::vector<TMenuItem*>& items);
    void Detach();
    void AddChild(TMenuItem* child);
    void ShowCaption();
    void Triggered();

    QString caption_;
    bool checked_ = false;
    std::uint32_t barType_ = MFT_STRING;
    TMainMenu* menu_ = nullptr;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    std::unique_ptr<QAction> action_;
    std::unique_ptr<QMenu> submenu_;
};

// The automatic access keys for one menu's captions (invisible items, separators and empty
// captions left out by the caller): a caption's own mark ("&" before a character; "&&" is a
// plain ampersand; the last mark counts) keeps its key unless an earlier item took it, in which
// case the mark is removed; the unmarked captions each take the first character that is a free
// key among 0-9 and A-Z (upper case changing only a-z); if some find none, the unmarked ones are
// tried again with those moved to the front, and the earliest attempt that marks the most wins.
QStringList AssignAccessKeys(const QStringList& captions);
