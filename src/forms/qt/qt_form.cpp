/*
 * Implements the form peer: a top-level WindowView passes close requests, minimizing and moves to
 * the form's events, and holds a client-area child for the controls and an optional menu bar above
 * it. Arrange sizes the bar, client area and window together, and the frame queries report what
 * the window manager adds around them. An accessibility factory gives these windows the role of
 * dialog or window, and message boxes that of alert. On X11, a form kept off the task bar asks for
 * that state before each show, and tab order and first focus follow each control's tab stops in
 * the order given.
 */
#include "forms/qt/qt_peers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

class QtFormPeer::WindowView : public QWidget
{
public:
    explicit WindowView(TFormEvents& events) : events_(events) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The model decides: on a false answer the event is ignored and the window stays open,
        // whether the close came from the title bar or from Close.
        if (events_.CloseRequested())
            event->accept();
        else
            event->ignore();
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        // Base handling runs first, so isMinimized already gives the new state.
        if (event->type() == QEvent::WindowStateChange)
            events_.MinimizedChanged(isMinimized());
    }

    // A window manager frames the window after it is mapped, which moves the client area.
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        events_.FrameChanged();
    }

private:
    TFormEvents& events_;
};

namespace {

QAccessibleInterface* WindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QMessageBox"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    // WindowView has no meta-object of its own, so it is asked for as a QWidget; any other class
    // gets null and is left to the other factories.
    if (className != QLatin1String("QWidget"))
        return nullptr;
    auto* window = dynamic_cast<QtFormPeer::WindowView*>(object);
    if (window == nullptr)
        return nullptr;
    // A form that SetBorder made a dialog gets the Dialog role, any other form the Window role.
    return new QAccessibleWidget(window, window->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                            : QAccessible::Window);
}

// On X11, a window's wish to have no task-bar button nor pager entry, merged into the states it
// asks for when it is mapped (Qt adds its own to them then). Other platforms have no such wish.
void AskToSkipTaskbar(QWidget& window)
{
    // The offscreen platform answers for X11 too, with no connection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // With no X11 native interface or no connection, nothing is asked.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    // Each name is resolved with a blocking round trip; a failed reply gives XCB_ATOM_NONE, which
    // the merge below skips.
    const auto atom = [connection](const char* name) {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    // Static, so the atoms are looked up only once per process, on the first call that gets this
    // far.
    static const xcb_atom_t state = atom("_NET_WM_STATE");
    static const std::array<xcb_atom_t, 2> wanted = {atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                                     atom("_NET_WM_STATE_SKIP_PAGER")};
    // winId makes the native window if it does not exist yet, so the property can be set before
    // the first show.
    const auto id = xcb_window_t(window.winId());
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    std::vector<xcb_atom_t> states;
    // Only a list of 32-bit atoms is read; anything else leaves the list empty. The value length
    // counts bytes, so 8 bytes give 2 atoms.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        states.assign(held, held + xcb_get_property_value_length(reply.get()) / 4);
    }
    // Each wanted state is added only when missing, so asking again before a later show adds no
    // duplicates.
    for (const xcb_atom_t wish : wanted)
        if (wish != XCB_ATOM_NONE && std::ranges::find(states, wish) == states.end())
            states.push_back(wish);
    // The whole property is replaced with the merged list.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        std::uint32_t(states.size()), states.data());
}

} // namespace

void InstallWindowAccessibility()
{
    // Qt asks the factories installed last first, so ours comes before its own (installed with
    // the application object).
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&WindowAccessible);
        return true;
    }();
}

QtFormPeer::QtFormPeer(TFormEvents& events) : window_(std::make_unique<WindowView>(events))
{
    InstallWindowAccessibility();
    // The client area is a child of the window and goes with it; controls are placed on it.
    client_ = new QWidget(window_.get());
}

QtFormPeer::~QtFormPeer() = default;

QWidget* QtFormPeer::Window() const
{
    return window_.get();
}

void QtFormPeer::SetCaption(std::u16string_view caption)
{
    window_->setWindowTitle(WindowTitleText(caption));
}

void QtFormPeer::SetBorder(TBorderStyle style, const TBorderIcons& icons)
{
    // CustomizeWindowHint turns off Qt's default decorations, so only the hints added here show:
    // always a title, and the buttons chosen below.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style == TBorderStyle::Dialog) {
        // A dialog border always has the system menu and close button and never a minimize button,
        // whatever icons asks for.
        flags |= Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::Window;
        if (icons.SystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (icons.Minimize)
            flags |= Qt::WindowMinimizeButtonHint;
    }
    window_->setWindowFlags(flags);
}

void QtFormPeer::SetFont(const TFontDesc& font)
{
    // The menu bar is a child of the window, not of the client area, so it keeps the system's
    // menu font as menus do.
    client_->setFont(MakeFont(font));
}

void QtFormPeer::SetMenuBar(TMenuBarPeer& bar)
{
    // bar_ only points to the peer; the bar itself becomes a child of the window, beside the
    // client area.
    bar_ = &static_cast<QtMenuBarPeer&>(bar);
    bar_->Bar()->setParent(window_.get());
    bar_->Bar()->show();
}

void QtFormPeer::Arrange(int borderWidth, TSize client)
{
    // Without a menu bar the window is the client area with a border on each side, for example 200
    // wide with a border of 4 gives 208.
    int width = client.Width + 2 * borderWidth;
    int menuHeight = 0;
    if (bar_) {
        // The window grows to show every menu of the bar, within the screen's work area; the
        // client area keeps its place and size.
        const QScreen* screen = window_->screen();
        // The width the window manager's frame adds, zero until the window is framed.
        const int frame = window_->frameGeometry().width() - window_->width();
        // The widest the window may be inside the work area; with no screen, the width computed
        // above.
        const int most = screen ? screen->availableGeometry().width() - frame : width;
        QMenuBar* bar = bar_->Bar();
        // The limit passed is never below the current width.
        width = bar_->FitWidth(width, std::max(width, most));
        // The bar's height at that width grows when its menus wrap into more rows; sizeHint serves
        // when the bar gives no height.
        menuHeight = bar->heightForWidth(width);
        if (menuHeight <= 0)
            menuHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, width, menuHeight);
    }
    // The client area lies below the bar and inside the border: a border of 4 and a bar 20 high
    // put it at (4, 24).
    client_->setGeometry(borderWidth, menuHeight + borderWidth, client.Width, client.Height);
    // A fixed size, so the form cannot be resized; its height is the bar, the client area and both
    // borders.
    window_->setFixedSize(width, menuHeight + client.Height + 2 * borderWidth);
}

std::optional<TDesktop> QtDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return std::nullopt;
    // The primary screen's area, the top-left of the virtual desktop that spans every screen, and
    // the work area.
    const QRect area = screen->geometry();
    const QPoint corner = screen->virtualGeometry().topLeft();
    const QRect work = screen->availableGeometry();
    return TDesktop{{area.x(), area.y(), area.width(), area.height()},
                    corner.x(),
                    corner.y(),
                    {work.x(), work.y(), work.width(), work.height()}};
}

TSize QtFormPeer::WindowSize() const
{
    return {window_->width(), window_->height()};
}

std::optional<TSize> QtFormPeer::FrameMargins() const
{
    // Frame size less window size; a zero difference, as before the window manager frames the
    // window, gives nullopt.
    const QSize margins = window_->frameGeometry().size() - window_->size();
    if (margins.isNull())
        return std::nullopt;
    return TSize{margins.width(), margins.height()};
}

std::optional<TBounds> QtFormPeer::FrameBounds() const
{
    const QRect frame = window_->frameGeometry();
    // Includes the window manager's frame, in desktop coordinates.
    return TBounds{frame.x(), frame.y(), frame.width(), frame.height()};
}

void QtFormPeer::MoveFrameTo(int left, int top)
{
    // move places the frame's top-left corner, not the client area's.
    window_->move(left, top);
}

void QtFormPeer::KeepOffTaskbar()
{
    // Only records the wish; it takes effect at the next show, in SetVisible.
    offTaskbar_ = true;
}

// The states are asked for only when a hidden form is shown, so showing a form already visible
// sends nothing.
void QtFormPeer::SetVisible(bool visible)
{
    // The window manager forgets a window's states when it is hidden: they are asked for again
    // before every show.
    if (visible && offTaskbar_ && !window_->isVisible())
        AskToSkipTaskbar(*window_);
    window_->setVisible(visible);
}

void QtFormPeer::BringToFront()
{
    // Raised first, then activated, so the window is on top and takes keyboard input.
    window_->raise();
    window_->activateWindow();
}

void QtFormPeer::Close()
{
    // Goes through closeEvent, so the model's CloseRequested can still keep the window open.
    window_->close();
}

bool QtFormPeer::Visible() const
{
    return window_->isVisible();
}

void QtFormPeer::SetTabOrder(const std::vector<TControlPeer*>& controls)
{
    // The stops of every control are collected into one list, since a control may give several or
    // none.
    std::vector<QWidget*> stops;
    for (TControlPeer* control : controls)
        for (QWidget* stop : QtControlOf(*control).TabStops())
            stops.push_back(stop);
    // Each stop is chained after the one before it; with fewer than two stops nothing is set.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void QtFormPeer::FocusFirst(const std::vector<TControlPeer*>& controls)
{
    for (TControlPeer* control : controls) {
        for (QWidget* stop : QtControlOf(*control).TabStops()) {
            // The first stop that takes Tab focus and is enabled and visible gets the focus; if
            // none does, the focus stays where it is.
            if ((stop->focusPolicy() & Qt::TabFocus) && stop->isEnabled() && stop->isVisible()) {
                stop->setFocus(Qt::TabFocusReason);
                // An edit box entered by Tab shows its whole text selected.
                if (auto* edit = qobject_cast<QLineEdit*>(stop))
                    edit->selectAll();
                return;
            }
        }
    }
}

QWidget* QtWindowOf(const TFormPeer& form)
{
    // The peer must come from CreateForm, since the static_cast takes it as a QtFormPeer
    // unchecked.
    return static_cast<const QtFormPeer&>(form).Window();
}

QWidget* QtClientAreaOf(const TFormPeer& form)
{
    return static_cast<const QtFormPeer&>(form).ClientArea();
}

std::unique_ptr<TFormPeer> QtBackend::CreateForm(TFormEvents& events)
{
    return std::make_unique<QtFormPeer>(events);
}
