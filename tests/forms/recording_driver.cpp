// The backend contract on the recording backend, whose peers play the window system.

#include "backend_contract.h"
#include "recording_backend.h"

namespace {

class RecordingDriver final : public TBackendDriver
{
public:
    std::unique_ptr<TBackend> CreateBackend() override
    {
        auto backend = std::make_unique<RecordingBackend>();
        // A second screen left of and above the primary one, so that the desktop's corner is
        // not the primary screen's.
        backend->desktop = TDesktop{{0, 0, 1000, 800}, -1280, -100, {0, 0, 1000, 760}};
        backend->frameMargins = Margins;
        backend_ = backend.get();
        return backend;
    }
    void Type(const TEdit& edit, char16_t key) override { EditOf(edit).Type(key); }
    void PlaceCaret(const TEdit& edit, int position) override { Select(edit, position, position); }
    int Caret(const TEdit& edit) override { return EditOf(edit).caret; }
    std::u16string ShownText(const TEdit& edit) override { return EditOf(edit).text; }
    void PressCloseBox(const TForm& form) override { FormOf(form).Close(); }
    bool Shown(const TForm& form) override { return FormOf(form).visible; }
    void Pump() override { backend_->RunDeferred(); }
    // Its windows are only records.
    bool TakesInput(const TForm&) override { return true; }
    std::optional<TShownBox> ShowBox(TBackend&, const TMessageBoxRequest&,
                                     const std::vector<TForm*>&) override
    {
        return std::nullopt;
    }

    TDesktop Screens() override { return *backend_->desktop; }
    TBounds ShownFrame(const TForm& form) override { return *FormOf(form).FrameBounds(); }
    // Framed with borders of one width at the sides and the bottom, the rest above as the
    // title bar.
    TBounds ShownWindow(const TForm& form) override
    {
        const RecordedForm& peer = FormOf(form);
        const int border = Margins.Width / 2;
        return {peer.frameLeft + border, peer.frameTop + Margins.Height - border, peer.client.Width,
                peer.client.Height};
    }
    // A move that the peer reports, as a window system does.
    void DragFrameTo(const TForm& form, int left, int top) override
    {
        RecordedForm& peer = FormOf(form);
        peer.frameLeft = left;
        peer.frameTop = top;
        peer.events.FrameChanged();
    }

    void Select(const TEdit& edit, int start, int end) override
    {
        EditOf(edit).anchor = start;
        EditOf(edit).caret = end;
    }
    // Ctrl+V types its character first, as the other keys do.
    void Paste(const TEdit& edit, std::u16string_view clipboard, TPasteWay way) override
    {
        RecordedEdit& peer = EditOf(edit);
        if (way == TPasteWay::CtrlV && peer.events.KeyTyped(u'\x16') != u'\x16')
            return;
        peer.Paste(clipboard);
    }
    TKeyboardDriver* Keyboard() override { return nullptr; }

private:
    static constexpr TSize Margins{8, 30};

    static RecordedEdit& EditOf(const TEdit& edit)
    {
        return static_cast<RecordedEdit&>(edit.Peer());
    }
    static RecordedForm& FormOf(const TForm& form)
    {
        return static_cast<RecordedForm&>(form.Peer());
    }

    RecordingBackend* backend_ = nullptr;
};

std::unique_ptr<TBackendDriver> MakeRecordingDriver()
{
    return std::make_unique<RecordingDriver>();
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Recording, BackendContract, ::testing::Values(&MakeRecordingDriver));
