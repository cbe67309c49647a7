#include "forms/forms.h"

#include "base/exception.h"
#include "forms/controls.h"
#include "forms/menus.h"
#include "platform/resources.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

TApplication* Application = nullptr;

class TForm::Window : public QWidget
{
public:
    explicit Window(TForm& form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (form_.HandleClose())
            event->accept();
        else
            event->ignore();
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange)
            form_.HandleMinimized(isMinimized());
    }

    // A window manager frames the window after it is mapped, which moves the client area.
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        form_.CentreOnceFramed();
    }

private:
    TForm& form_;
};

namespace {

// Qt calls a plain top-level widget a pane and a message box a dialog; a screen reader expects
// a frame, a dialog and an alert, each named by its caption.
QAccessibleInterface* WindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QMessageBox"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    if (className != QLatin1String("QWidget"))
        return nullptr;
    auto* window = dynamic_cast<TForm::Window*>(object);
    if (window == nullptr)
        return nullptr;
    return new QAccessibleWidget(window, window->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                            : QAccessible::Window);
}

// The top-left corner of a window frame of size outer centred on area.
QPoint CentredOrigin(const QRect& area, const QSize& outer)
{
    return {area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2};
}

void InstallWindowAccessibility()
{
    // Qt asks the factories installed last first, so ours comes before its own (installed with
    // the application object).
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&WindowAccessible);
        return true;
    }();
}

} // namespace

TForm::TForm(TComponent* owner) : TComponent(owner), window_(std::make_unique<Window>(*this))
{
    InstallWindowAccessibility();
    client_ = new QWidget(window_.get());
    if (Application)
        Application->forms_.push_back(this);
}

TForm::~TForm()
{
    if (Application) {
        std::erase(Application->forms_, this);
        if (Application->mainForm_ == this)
            Application->mainForm_ = nullptr;
    }
    // The components' widgets live inside the window: free them while it still exists.
    DestroyComponents();
}

QWidget* TForm::Handle() const
{
    return window_.get();
}

void TForm::SetName(std::string_view name)
{
    const auto taken = [this](std::string_view candidate) {
        if (!Application)
            return false;
        return std::any_of(
            Application->Forms().begin(), Application->Forms().end(),
            [&](TForm* other) { return other != this && SameTextAscii(other->Name(), candidate); });
    };
    std::string unique(name);
    for (int counter = 1; taken(unique); ++counter)
        unique = std::string(name) + "_" + std::to_string(counter);
    TComponent::SetName(unique);
}

QString TForm::Caption() const
{
    return window_->windowTitle();
}

void TForm::SetCaption(const QString& caption)
{
    window_->setWindowTitle(caption);
}

std::optional<QString> TForm::GetTextProperty(std::string_view property) const
{
    if (SameTextAscii(property, "Caption"))
        return Caption();
    return std::nullopt;
}

bool TForm::SetTextProperty(std::string_view property, const QString& value)
{
    if (!SameTextAscii(property, "Caption"))
        return false;
    SetCaption(value);
    return true;
}

void TForm::Show()
{
    const bool first = !shownBefore_;
    if (first) {
        shownBefore_ = true;
        PlaceOnFirstShow();
    }
    KeepAboveMainForm();
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (first)
        FocusFirstControl();
}

void TForm::Close()
{
    window_->close();
}

void TForm::Release()
{
    // The owner of the event being handled may still use the form: free it afterwards, and
    // only if nothing else freed it meanwhile.
    QPointer<QWidget> alive = window_.get();
    QTimer::singleShot(0, qApp, [this, alive] {
        if (alive)
            delete this;
    });
}

bool TForm::Visible() const
{
    return window_->isVisible();
}

int TForm::ScaleX(int designed) const
{
    return qRound(designed * scaleX_);
}

int TForm::ScaleY(int designed) const
{
    return qRound(designed * scaleY_);
}

std::vector<TControl*> TForm::Controls() const
{
    std::vector<TControl*> controls;
    for (TComponent* component : Components())
        if (auto* control = dynamic_cast<TControl*>(component))
            controls.push_back(control);
    return controls;
}

void TForm::Load(const TFormDescription& description)
{
    SetName(description.Name);
    ApplyFormProperties(description);
    for (const TComponentRow& row : description.Components)
        CreateComponent(row);
    if (!description.Menu.empty()) {
        menu_ = dynamic_cast<TMainMenu*>(FindComponent(description.Menu));
        if (menu_ == nullptr)
            throw std::logic_error("The form's menu is not among its components");
        menu_->AttachTo(*this);
    }
    ComputeScale();
    for (TControl* control : Controls())
        control->UpdateGeometry();
    UpdateTabOrder();
    loading_ = false;
    AdjustSize();

    // A hook may add components; it runs for those loaded from the description.
    const std::vector<TComponent*> loaded = Components();
    for (TComponent* component : loaded)
        component->Loaded();

    if (description.OnCreate)
        Dispatch([&] { description.OnCreate(*this, this); });
}

TComponent* TForm::CreateComponent(const TComponentRow& row)
{
    TComponent* component = row.Kind.Create(this);
    component->SetName(row.Name);
    component->SetTag(row.Tag);
    if (row.Kind.Bind)
        row.Kind.Bind(*this, component);
    component->ReadDescription(row, *this);
    return component;
}

void TForm::ApplyFormProperties(const TFormDescription& description)
{
    SetCaption(ToQString(description.Caption));
    font_ = MakeFont(description.Font);
    // The menu bar is a child of the window, not of the client area, so it keeps the system's
    // menu font as menus do.
    client_->setFont(font_);
    position_ = description.Position;
    onClose_ = description.OnClose;
    autoSize_ = description.AutoSize;
    borderWidth_ = description.BorderWidth;
    designedClientWidth_ = description.ClientWidth;
    designedClientHeight_ = description.ClientHeight;

    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (description.BorderStyle == TBorderStyle::Dialog) {
        flags |= Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::Window;
        if (description.BorderIcons.SystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (description.BorderIcons.Minimize)
            flags |= Qt::WindowMinimizeButtonHint;
    }
    window_->setWindowFlags(flags);
}

void TForm::ComputeScale()
{
    double scaleX = 1.0;
    double scaleY = 1.0;
    for (TControl* control : Controls())
        control->MeasureFontFit(scaleX, scaleY);
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void TForm::AdjustSize()
{
    if (loading_)
        return;
    int clientWidth = ScaleX(designedClientWidth_);
    int clientHeight = ScaleY(designedClientHeight_);
    if (autoSize_) {
        clientWidth = 0;
        clientHeight = 0;
        for (TControl* control : Controls()) {
            const QWidget* widget = control->Widget();
            if (widget == nullptr || widget->isHidden())
                continue;
            clientWidth = std::max(clientWidth, widget->geometry().right() + 1);
            clientHeight = std::max(clientHeight, widget->geometry().bottom() + 1);
        }
    }
    const int width = clientWidth + 2 * borderWidth_;
    int menuHeight = 0;
    if (menu_) {
        QMenuBar* bar = menu_->Bar();
        menuHeight = bar->heightForWidth(width);
        if (menuHeight <= 0)
            menuHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, width, menuHeight);
    }
    client_->setGeometry(borderWidth_, menuHeight + borderWidth_, clientWidth, clientHeight);
    window_->setFixedSize(width, menuHeight + clientHeight + 2 * borderWidth_);
}

void TForm::UpdateTabOrder()
{
    std::vector<TControl*> controls = Controls();
    std::erase_if(controls, [](TControl* control) { return control->TabOrder() < 0; });
    std::stable_sort(controls.begin(), controls.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<QWidget*> stops;
    for (TControl* control : controls)
        for (QWidget* stop : control->TabStops())
            stops.push_back(stop);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void TForm::FocusFirstControl()
{
    std::vector<TControl*> controls = Controls();
    std::erase_if(controls, [](TControl* control) { return control->TabOrder() < 0; });
    std::stable_sort(controls.begin(), controls.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* control : controls) {
        for (QWidget* stop : control->TabStops()) {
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

std::optional<QRect> TForm::CentringArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return std::nullopt;
    TForm* mainForm = Application ? Application->MainForm() : nullptr;
    if (position_ == TPosition::ScreenCenter ||
        (position_ == TPosition::MainFormCenter && (mainForm == nullptr || mainForm == this)))
        return screen->geometry();
    if (position_ == TPosition::MainFormCenter)
        return mainForm->Handle()->frameGeometry();
    return std::nullopt;
}

void TForm::CentreFrame(const QSize& outer)
{
    const std::optional<QRect> area = CentringArea();
    if (!area)
        return;
    QPoint origin = CentredOrigin(*area, outer);
    if (position_ == TPosition::MainFormCenter) {
        // Over a main window near the desktop's corner the title bar stays reachable.
        const QPoint desktop = QGuiApplication::primaryScreen()->virtualGeometry().topLeft();
        origin = {std::max(origin.x(), desktop.x()), std::max(origin.y(), desktop.y())};
    }
    window_->move(origin);
}

void TForm::PlaceOnFirstShow()
{
    if (!CentringArea())
        return;
    // The frame is not known before the window manager maps the window: until then this window
    // is taken to have the margins of the main one, if that is framed already.
    QSize margins;
    if (TForm* mainForm = Application ? Application->MainForm() : nullptr;
        mainForm && mainForm != this && mainForm->Visible())
        margins = mainForm->Handle()->frameGeometry().size() - mainForm->Handle()->size();
    centredFrame_ = window_->size() + margins;
    CentreFrame(*centredFrame_);
}

void TForm::CentreOnceFramed()
{
    if (!centredFrame_)
        return;
    const QSize frame = window_->frameGeometry().size();
    if (frame == window_->size())
        return;
    const QSize guessed = *centredFrame_;
    centredFrame_.reset();
    if (frame != guessed)
        CentreFrame(frame);
}

void TForm::KeepAboveMainForm()
{
    // A transient window stays above its main window, has no task-bar entry of its own and is
    // minimized with it; it still belongs to no one and is freed as before.
    TForm* mainForm = Application ? Application->MainForm() : nullptr;
    if (mainForm == nullptr || mainForm == this)
        return;
    // The link is between native windows, and is read by the window manager when this one is
    // mapped: both are created now, before it is shown.
    window_->winId();
    mainForm->Handle()->winId();
    window_->windowHandle()->setTransientParent(mainForm->Handle()->windowHandle());
}

void TForm::HandleMinimized(bool minimized)
{
    // The program minimizes as a whole: the main form takes the other shown forms with it and
    // brings back the same ones.
    if (!Application || Application->MainForm() != this)
        return;
    if (minimized) {
        for (TForm* form : Application->Forms()) {
            if (form != this && form->Visible()) {
                hiddenWithMainForm_.emplace_back(form->Handle());
                form->Handle()->hide();
            }
        }
    } else {
        for (const QPointer<QWidget>& window : hiddenWithMainForm_)
            if (window)
                window->show();
        hiddenWithMainForm_.clear();
    }
}

bool TForm::HandleClose()
{
    const bool mainForm = Application && Application->MainForm() == this;
    TCloseAction action = mainForm ? TCloseAction::Free : TCloseAction::Hide;
    // A failing handler is reported and the form stays open.
    if (onClose_ && !Dispatch([&] { onClose_(*this, this, action); }))
        return false;
    if (action == TCloseAction::None)
        return false;
    if (mainForm)
        Application->Terminate();
    else if (action == TCloseAction::Free)
        Release();
    return true;
}

TApplication::TApplication(const char* programName) : TComponent(nullptr)
{
    Application = this;
    if (QCoreApplication::instance() == nullptr) {
        programName_ = programName ? programName : "kvintor-calculator";
        argv_[0] = programName_.data();
        ownQtApplication_ = std::make_unique<QApplication>(argc_, argv_);
    }
    InstallWindowAccessibility();
    // Only closing the main form ends the program, whatever other windows are open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The program's icon stands in every window's title bar and task-bar entry.
    if (const auto icon = FindResource("MAINICON")) {
        // Qt's built-in PNG reader, with no format detection: detecting would load every
        // image-format plugin to ask whether it reads these bytes.
        QBuffer bytes;
        bytes.setData(icon->data(), qsizetype(icon->size()));
        QImageReader reader(&bytes, "PNG");
        reader.setAutoDetectImageFormat(false);
        if (const QImage image = reader.read(); !image.isNull())
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
    }
    messageBoxSink_ = ShowMessageBox;
}

void ShowMessageBox(const TMessageBoxRequest& request)
{
    QMessageBox box(request.Icon, request.Caption, request.Text, request.Buttons,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

TApplication::~TApplication()
{
    DestroyComponents();
    // Forms without an owner live until the program ends.
    while (!forms_.empty())
        delete forms_.back();
    Application = nullptr;
}

void TApplication::SetTitle(const QString& title)
{
    title_ = title;
}

void TApplication::Run()
{
    if (terminated_ || mainForm_ == nullptr)
        return;
    mainForm_->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::HandleException(const std::exception& error)
{
    if (const auto* exception = dynamic_cast<const Exception*>(&error))
        ShowException(QString::fromStdU16String(exception->Message()));
    else
        ShowException(QString::fromUtf8(error.what()));
}

void TApplication::ShowException(const QString& message)
{
    const QString text = QString::fromStdU16String(ShownMessage(message.toStdU16String()));
    MessageBox({.Caption = title_,
                .Text = text,
                .Icon = QMessageBox::Critical,
                .Buttons = QMessageBox::Ok});
}

void TApplication::MessageBox(const TMessageBoxRequest& request)
{
    messageBoxSink_(request);
}

TMessageBoxSink TApplication::SetMessageBoxSink(TMessageBoxSink sink)
{
    return std::exchange(messageBoxSink_, std::move(sink));
}

bool Dispatch(const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        Application->HandleException(error);
        return false;
    }
}
