#include "forms/qt/qt_peers.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>

class QtFormPeer::WindowView : public QWidget
{
public:
    explicit WindowView(TFormEvents& events) : events_(events) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (events_.CloseRequested())
            event->accept();
        else
            event->ignore();
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange)
            events_.MinimizedChanged(isMinimized());
    }

private:
    TFormEvents& events_;
};

QtFormPeer::QtFormPeer(TFormEvents& events) : window_(std::make_unique<WindowView>(events))
{
    client_ = new QWidget(window_.get());
}

QtFormPeer::~QtFormPeer() = default;

QWidget* QtFormPeer::Window() const
{
    return window_.get();
}

void QtFormPeer::SetCaption(std::u16string_view caption)
{
    window_->setWindowTitle(ToQString(caption));
}

void QtFormPeer::SetBorder(TBorderStyle style, const TBorderIcons& icons)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style == TBorderStyle::Dialog) {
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
    bar_ = static_cast<QtMenuBarPeer&>(bar).Bar();
    bar_->setParent(window_.get());
    bar_->show();
}

void QtFormPeer::Arrange(int borderWidth, TSize client)
{
    const int width = client.Width + 2 * borderWidth;
    int menuHeight = 0;
    if (bar_) {
        menuHeight = bar_->heightForWidth(width);
        if (menuHeight <= 0)
            menuHeight = bar_->sizeHint().height();
        bar_->setGeometry(0, 0, width, menuHeight);
    }
    client_->setGeometry(borderWidth, menuHeight + borderWidth, client.Width, client.Height);
    window_->setFixedSize(width, menuHeight + client.Height + 2 * borderWidth);
}

void QtFormPeer::PlaceCentredOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSize size = window_->size();
    const QRect area = screen->geometry();
    window_->move(area.x() + (area.width() - size.width()) / 2,
                  area.y() + (area.height() - size.height()) / 2);
}

void QtFormPeer::PlaceCentredOver(const TFormPeer& other)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSize size = window_->size();
    const QWidget* main = static_cast<const QtFormPeer&>(other).Window();
    const QRect mainFrame = main->frameGeometry();
    // This window's frame is not known before it is shown; it has the main one's margins.
    const QSize outer = size + (mainFrame.size() - main->size());
    const QPoint desktop = screen->virtualGeometry().topLeft();
    const int left = mainFrame.x() + (mainFrame.width() - outer.width()) / 2;
    const int top = mainFrame.y() + (mainFrame.height() - outer.height()) / 2;
    window_->move(std::max(left, desktop.x()), std::max(top, desktop.y()));
}

void QtFormPeer::SetVisible(bool visible)
{
    window_->setVisible(visible);
}

void QtFormPeer::BringToFront()
{
    window_->raise();
    window_->activateWindow();
}

void QtFormPeer::Close()
{
    window_->close();
}

bool QtFormPeer::Visible() const
{
    return window_->isVisible();
}

void QtFormPeer::SetTabOrder(const std::vector<TControlPeer*>& controls)
{
    std::vector<QWidget*> stops;
    for (TControlPeer* control : controls)
        for (QWidget* stop : QtPeerOf(*control).TabStops())
            stops.push_back(stop);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void QtFormPeer::FocusFirst(const std::vector<TControlPeer*>& controls)
{
    for (TControlPeer* control : controls) {
        for (QWidget* stop : QtPeerOf(*control).TabStops()) {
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

QWidget* QtWindowOf(const TForm& form)
{
    return static_cast<QtFormPeer&>(form.Peer()).Window();
}

QWidget* QtClientAreaOf(const TForm& form)
{
    return static_cast<QtFormPeer&>(form.Peer()).ClientArea();
}
