/*
 * Loads forms, lays them out, places and closes them, and runs the application object's lifetime
 * and error reporting. Load creates each row's component, binds the menu, scales and places the
 * controls, and sets the tab chain. It then runs each Loaded hook and, only after loading_ is
 * cleared, sizes the window and dispatches OnCreate. The global Application holds the backend and
 * the live forms; each form joins that list when made and leaves it, along with its main-form
 * role, when freed. Dispatch wraps handlers so that an exception becomes one message box through
 * the application's sink.
 */
#include "forms/forms.h"

#include "base/exception.h"
#include "base/text.h"
#include "forms/controls.h"
#include "forms/menus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

TApplication* Application = nullptr;

namespace {

std::u16string MessageOf(const std::exception& error)
{
    // The library's Exception gives its message directly; any other exception's what() is
    // converted from UTF-8.
    if (const auto* exception = dynamic_cast<const Exception*>(&error))
        return exception->Message();
    return Utf8ToText(error.what());
}

} // namespace

TNotifyEvent BindHandler(TForm& form, TFormNotifyHandler handler)
{
    if (handler == nullptr)
        return {};
    // The form is captured by reference, so the event must not outlive the form it was bound to.
    return [&form, handler](TObject* sender) { handler(form, sender); };
}

TKeyPressEvent BindHandler(TForm& form, TFormKeyPressHandler handler)
{
    if (handler == nullptr)
        return {};
    return [&form, handler](TObject* sender, char16_t& key) { handler(form, sender, key); };
}

// Application must already exist: the form's peer comes from its backend, and the form joins the
// live list at once.
TForm::TForm(TComponent* owner) : TCaptioned(owner), peer_(Application->Backend().CreateForm(*this))
{
    Application->forms_.push_back(this);
}

TForm::~TForm()
{
    // Leaving the main form's hidden list matters: otherwise restoring the main form would show a
    // freed form.
    if (Application) {
        std::erase(Application->forms_, this);
        if (Application->mainForm_ == this)
            Application->mainForm_ = nullptr;
        else if (TForm* main = Application->mainForm_)
            std::erase(main->hiddenWithMainForm_, this);
    }
    // The components' peers live inside the window: free them while it still exists.
    DestroyComponents();
}

TBackend& TForm::Backend() const
{
    return Application->Backend();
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
    // With "Main" and "main_1" live, a new "MAIN" is taken without case, "MAIN_1" is taken too,
    // and "MAIN_2" is used.
    for (int counter = 1; taken(unique); ++counter)
        unique = std::string(name) + "_" + std::to_string(counter);
    TComponent::SetName(unique);
}

void TForm::CaptionChanged()
{
    peer_->SetCaption(caption_);
}

void TForm::Show()
{
    // Placement and the first focus happen once; later shows neither move the window nor reset its
    // focus.
    const bool first = !shownBefore_;
    if (first) {
        shownBefore_ = true;
        PlaceOnFirstShow();
    }
    // Only the main form has a task-bar button; the others go with it (MinimizedChanged).
    if (TForm* mainForm = Application->MainForm(); mainForm && mainForm != this)
        peer_->KeepOffTaskbar();
    peer_->SetVisible(true);
    peer_->BringToFront();
    if (first)
        peer_->FocusFirst(TabOrderedPeers());
}

void TForm::Close()
{
    peer_->Close();
}

void TForm::Release()
{
    // The owner of the event being handled may still use the form: free it afterwards, and
    // only if nothing else freed it meanwhile.
    Backend().Defer([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired())
            delete this;
    });
}

bool TForm::Visible() const
{
    return peer_->Visible();
}

int TForm::ScaleX(int designed) const
{
    return int(std::lround(designed * scaleX_));
}

int TForm::ScaleY(int designed) const
{
    return int(std::lround(designed * scaleY_));
}

std::vector<TControl*> TForm::Controls() const
{
    std::vector<TControl*> controls;
    for (TComponent* component : Components())
        if (auto* control = dynamic_cast<TControl*>(component))
            controls.push_back(control);
    return controls;
}

std::vector<TControlPeer*> TForm::TabOrderedPeers() const
{
    std::vector<TControl*> controls = Controls();
    // A control with an explicit TabOrder is kept even if it does not take the focus; one without
    // is kept only when it does.
    std::erase_if(controls, [](TControl* control) {
        return control->TabOrder() < 0 && !control->TakesFocus();
    });
    // Those without a place of their own follow, in creation order.
    const auto place = [](const TControl* control) {
        return control->TabOrder() < 0 ? std::numeric_limits<int>::max() : control->TabOrder();
    };
    // stable_sort keeps creation order among equal places: TabOrders 2, -1 and 0 give 0, then 2,
    // then the -1 one.
    std::stable_sort(controls.begin(), controls.end(),
                     [&](TControl* a, TControl* b) { return place(a) < place(b); });
    std::vector<TControlPeer*> peers;
    for (TControl* control : controls)
        peers.push_back(&control->Peer());
    return peers;
}

void TForm::Load(const TFormDescription& description)
{
    SetName(description.Name);
    ApplyFormProperties(description);
    for (const TComponentRow& row : description.Components)
        CreateComponent(row);
    if (!description.Menu.empty()) {
        // The menu must be one of the rows just created, found by name.
        menu_ = dynamic_cast<TMainMenu*>(FindComponent(description.Menu));
        if (menu_ == nullptr)
            throw std::logic_error("The form's menu is not among its components");
        menu_->AttachTo(*this);
    }
    // The scale is known only once every control exists, and the geometry needs it, so this order
    // is fixed.
    ComputeScale();
    for (TControl* control : Controls())
        control->UpdateGeometry();
    UpdateTabOrder();

    // A hook may add components; it runs for those loaded from the description. The form
    // takes its size once, after the hooks changed what they change (a label's mark).
    const std::vector<TComponent*> loaded = Components();
    for (TComponent* component : loaded)
        component->Loaded();
    loading_ = false;
    // Any earlier AdjustSize call returned at once while loading_ was set, so this is the first
    // sizing.
    AdjustSize();

    if (description.OnCreate)
        Dispatch([&] { description.OnCreate(*this, this); });
}

TComponent* TForm::CreateComponent(const TComponentRow& row)
{
    // Bind runs before ReadDescription, so the form's field already points at the component while
    // it reads its row.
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
    SetCaption(description.Caption);
    peer_->SetFont(description.Font);
    position_ = description.Position;
    onClose_ = description.OnClose;
    autoSize_ = description.AutoSize;
    borderWidth_ = description.BorderWidth;
    designedClientWidth_ = description.ClientWidth;
    designedClientHeight_ = description.ClientHeight;
    peer_->SetBorder(description.BorderStyle, description.BorderIcons);
}

void TForm::ComputeScale()
{
    // Starting at 1, each control's MeasureFontFit may change the pair in turn; the base control
    // leaves it as it is.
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
    // Without auto-size the designed client size is scaled. With it, the client area reaches the
    // far edges of the controls' shown bounds from the origin, so a control at Left 10 and Width
    // 50 makes it at least 60 wide.
    TSize client{ScaleX(designedClientWidth_), ScaleY(designedClientHeight_)};
    if (autoSize_) {
        client = {};
        for (TControl* control : Controls()) {
            const TBounds& bounds = control->BoundsRect();
            client.Width = std::max(client.Width, bounds.Left + bounds.Width);
            client.Height = std::max(client.Height, bounds.Top + bounds.Height);
        }
    }
    // The size before arranging tells below whether the window changed.
    const TSize before = peer_->WindowSize();
    peer_->Arrange(borderWidth_, client);
    if (!autoSize_)
        return;
    FitWorkArea(client);
    // Placing on the first show centres it; a shown window that grew past the work area's
    // right or bottom edge comes back, never past its left or top edge.
    const std::optional<TDesktop> desktop = Backend().Desktop();
    const std::optional<TBounds> frame = peer_->FrameBounds();
    if (!desktop || !frame || !Visible() || peer_->WindowSize() == before)
        return;
    const TBounds& area = desktop->WorkArea;
    // With a work area starting at 0 and 1000 wide, a 300-wide frame at 800 gets min(800, 700) =
    // 700; when the frame is wider than the area, the left bound wins.
    const int left =
        std::max(area.Left, std::min(frame->Left, area.Left + area.Width - frame->Width));
    const int top =
        std::max(area.Top, std::min(frame->Top, area.Top + area.Height - frame->Height));
    if (left != frame->Left || top != frame->Top)
        peer_->MoveFrameTo(left, top);
}

void TForm::FitWorkArea(TSize client)
{
    const std::optional<TDesktop> desktop = Backend().Desktop();
    if (!desktop)
        return;
    const TSize margins = AssumedFrameMargins();
    const TSize window = peer_->WindowSize();
    // Frame margins count too: a 1000-pixel work area, a 980-pixel window and 30 pixels of margins
    // exceed it by 10, and the client loses those 10.
    const int excessWidth = window.Width + margins.Width - desktop->WorkArea.Width;
    const int excessHeight = window.Height + margins.Height - desktop->WorkArea.Height;
    if (excessWidth <= 0 && excessHeight <= 0)
        return;
    client.Width = std::max(0, client.Width - std::max(0, excessWidth));
    client.Height = std::max(0, client.Height - std::max(0, excessHeight));
    peer_->Arrange(borderWidth_, client);
}

TSize TForm::AssumedFrameMargins() const
{
    if (const std::optional<TSize> margins = peer_->FrameMargins())
        return *margins;
    const TForm* mainForm = Application->MainForm();
    // Only a visible main form's margins are borrowed; otherwise zero margins are assumed.
    if (mainForm && mainForm != this && mainForm->Visible())
        return mainForm->peer_->FrameMargins().value_or(TSize{});
    return {};
}

void TForm::UpdateTabOrder()
{
    peer_->SetTabOrder(TabOrderedPeers());
}

void TForm::PlaceOnFirstShow()
{
    if (position_ == TPosition::ScreenCenter || position_ == TPosition::MainFormCenter)
        PlaceCentred();
}

void TForm::PlaceCentred()
{
    const std::optional<TDesktop> desktop = Backend().Desktop();
    if (!desktop)
        return;
    TForm* mainForm = Application->MainForm();
    const bool otherMain = mainForm && mainForm != this;
    const TFormPeer* over =
        position_ == TPosition::MainFormCenter && otherMain ? &mainForm->Peer() : nullptr;
    const TBounds area =
        (over ? over->FrameBounds() : std::nullopt).value_or(desktop->PrimaryScreen);

    // Until the window system frames this window, its frame is taken to be like the shown main
    // one's; it is centred again once it is known, if it differs.
    const std::optional<TSize> margins = peer_->FrameMargins();
    const TSize assumedMargins = AssumedFrameMargins();
    const TSize window = peer_->WindowSize();
    const TSize frame{window.Width + assumedMargins.Width, window.Height + assumedMargins.Height};
    // Kept only while the real margins are unknown, for FrameChanged to compare.
    assumedFrame_ = margins ? std::nullopt : std::optional(frame);

    // A 400-wide frame on a screen starting at 0 and 1920 wide gets left (1920 - 400) / 2 = 760.
    int left = area.Left + (area.Width - frame.Width) / 2;
    int top = area.Top + (area.Height - frame.Height) / 2;
    if (over) {
        // Over a main window near the desktop's corner the title bar stays reachable.
        left = std::max(left, desktop->Left);
        top = std::max(top, desktop->Top);
    }
    peer_->MoveFrameTo(left, top);
}

void TForm::FrameChanged()
{
    // Only a placement made on assumed margins is checked again, and only once, since the exchange
    // below clears it.
    if (!assumedFrame_)
        return;
    const std::optional<TSize> margins = peer_->FrameMargins();
    if (!margins)
        return;
    // A frame wider than assumed may take an auto-sized window past the work area.
    if (autoSize_)
        AdjustSize();
    const TSize window = peer_->WindowSize();
    const TSize assumed = *std::exchange(assumedFrame_, std::nullopt);
    if (TSize{window.Width + margins->Width, window.Height + margins->Height} != assumed)
        PlaceCentred();
}

void TForm::MinimizedChanged(bool minimized)
{
    // The program minimizes as a whole: the main form takes the other shown forms with it and
    // brings back the same ones.
    if (!Application || Application->MainForm() != this)
        return;
    if (minimized) {
        // Only forms visible at this point are recorded, so forms already hidden stay hidden on
        // restore.
        for (TForm* form : Application->Forms()) {
            if (form != this && form->Visible()) {
                hiddenWithMainForm_.push_back(form);
                form->peer_->SetVisible(false);
            }
        }
    } else {
        for (TForm* form : hiddenWithMainForm_)
            form->peer_->SetVisible(true);
        hiddenWithMainForm_.clear();
    }
}

bool TForm::CloseRequested()
{
    const bool mainForm = Application && Application->MainForm() == this;
    TCloseAction action = mainForm ? TCloseAction::Free : TCloseAction::Hide;
    // A failing handler is reported and the form stays open.
    if (onClose_ && !Dispatch([&] { onClose_(*this, this, action); }))
        return false;
    if (action == TCloseAction::None)
        return false;
    // The main form is not freed here; Terminate quits the loop, and the application's destructor
    // frees the remaining forms.
    if (mainForm)
        Application->Terminate();
    else if (action == TCloseAction::Free)
        Release();
    return true;
}

TApplication::TApplication(std::unique_ptr<TBackend> backend)
    : TComponent(nullptr), backend_(std::move(backend))
{
    Application = this;
    // Every box goes through this sink; SetMessageBoxSink can replace it.
    messageBoxSink_ = [this](const TMessageBoxRequest& request) {
        backend_->ShowMessageBox(request);
    };
}

TApplication::~TApplication()
{
    // Owned components go first, then the remaining forms from the back; each destructor erases
    // its form from forms_, so the loop ends.
    DestroyComponents();
    // Forms without an owner live until the program ends.
    while (!forms_.empty())
        delete forms_.back();
    Application = nullptr;
}

void TApplication::SetTitle(std::u16string_view title)
{
    title_ = title;
}

void TApplication::Run()
{
    // Nothing runs if Terminate came first or no form was created.
    if (terminated_ || mainForm_ == nullptr)
        return;
    mainForm_->Show();
    mainFormShown_ = true;
    // Shown here, each box closed before the next one: deferred calls would run inside the
    // first box's modal loop and stack the boxes.
    for (const std::u16string& message : std::exchange(reportsOnceShown_, {}))
        ShowException(message);
    // A Terminate during the first show or a report skips the loop.
    if (!terminated_)
        backend_->Run();
}

void TApplication::Terminate()
{
    terminated_ = true;
    backend_->Quit();
}

void TApplication::HandleException(const std::exception& error)
{
    ShowException(MessageOf(error));
}

void TApplication::HandleExceptionOnceShown(const std::exception& error)
{
    if (mainFormShown_)
        HandleException(error);
    else
        reportsOnceShown_.push_back(MessageOf(error));
}

void TApplication::ShowException(std::u16string_view message)
{
    MessageBox({.Caption = title_,
                .Text = ShownMessage(std::u16string(message)),
                .Icon = TMessageBoxIcon::Error});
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
    // Only std::exception is caught; anything else leaving a noexcept function ends the program
    // through std::terminate.
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        Application->HandleException(error);
        return false;
    }
}

bool ShellOpenUrl(std::u16string_view address)
{
    return Application->Backend().OpenUrl(address);
}
