#pragma once

// A backend with no toolkit behind it: its peers record what the model tells them, and a test
// plays the window system by calling the model's event interfaces. Links no Qt.

#include "forms/peers.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What every control peer records.
template <class Interface> struct RecordedControl : Interface
{
    TBounds bounds;
    std::u16string accessibleName;

    void SetFont(const TFontDesc&) override {}
    void SetBounds(const TBounds& shown) override { bounds = shown; }
    void SetAccessibleName(std::u16string_view name) override { accessibleName = name; }
};

struct RecordedLabel : RecordedControl<TLabelPeer>
{
    explicit RecordedLabel(TLabelEvents& labelEvents) : events(labelEvents) {}

    TLabelEvents& events;
    std::u16string caption;
    TControlPeer* focusControl = nullptr;
    bool buddy = false;
    bool tabStop = false;

    // Two pixels a character, a line 10 high: a font twice as wide as the designed one.
    TSize NaturalSize() const override { return {int(caption.size()) * 2, 10}; }

    void SetCaption(std::u16string_view text) override { caption = text; }
    void SetAlignment(TAlignment, TTextLayout) override {}
    void SetCursor(TCursor) override {}
    void MakeSelectable() override {}
    void MakeTabStop() override { tabStop = true; }
    void SetFocusControl(TControlPeer& control, bool isBuddy) override
    {
        focusControl = &control;
        buddy = isBuddy;
    }
    void SetLabelledBy(TLabelPeer&) override {}
};

struct RecordedEdit : RecordedControl<TEditPeer>
{
    explicit RecordedEdit(TEditEvents& editEvents) : events(editEvents) {}

    TEditEvents& events;
    std::u16string text;
    int maxLength = 0;
    int caret = 0;
    // Where the selection starts; the caret ends it.
    int anchor = 0;

    // As a window system does: the text is cut to the limit, the caret put at 0 and the change
    // reported at once.
    void SetText(std::u16string_view shown) override
    {
        text = maxLength > 0 ? shown.substr(0, std::size_t(maxLength)) : shown;
        caret = anchor = 0;
        ReportChange();
    }
    void SetMaxLength(int limit) override { maxLength = limit; }

    // As a window system's box takes a key: through the key filter, then typed at the caret
    // within the limit or, as character 8, deleting before it; other control characters type
    // nothing.
    void Type(char16_t key)
    {
        const std::optional<char16_t> typed = events.KeyTyped(key);
        if (!typed)
            return;
        const auto at = std::size_t(caret);
        if (*typed == u'\b' && caret > 0) {
            text.erase(at - 1, 1);
            --caret;
        } else if (*typed >= 0x20 && (maxLength == 0 || text.size() < std::size_t(maxLength))) {
            text.insert(at, 1, *typed);
            ++caret;
        } else {
            return;
        }
        anchor = caret;
        ReportChange();
    }

    // As a window system's box pastes: the text up to its first line break replaces the
    // selection, cut to what the limit leaves room for.
    void Paste(std::u16string_view pasted)
    {
        const auto start = std::size_t(std::min(anchor, caret));
        const auto end = std::size_t(std::max(anchor, caret));
        std::u16string line(pasted.substr(0, pasted.find_first_of(u"\r\n")));
        const std::size_t kept = text.size() - (end - start);
        if (maxLength > 0)
            line.resize(std::min(line.size(),
                                 std::size_t(maxLength) - std::min(kept, std::size_t(maxLength))));
        text.replace(start, end - start, line);
        caret = anchor = int(start + line.size());
        ReportChange();
    }

private:
    // A copy: the report may set the text again.
    void ReportChange() { events.TextChanged(std::u16string(text)); }
};

struct RecordedButton : RecordedControl<TButtonPeer>
{
    explicit RecordedButton(TButtonEvents& buttonEvents) : events(buttonEvents) {}

    TButtonEvents& events;
    std::u16string caption;

    void SetCaption(std::u16string_view text) override { caption = text; }
};

struct RecordedRadioGroup : RecordedControl<TRadioGroupPeer>
{
    explicit RecordedRadioGroup(TRadioGroupEvents& groupEvents) : events(groupEvents) {}

    TRadioGroupEvents& events;
    std::vector<std::u16string> items;
    int selected = -1;

    void SetCaption(std::u16string_view) override {}
    void SetItems(const std::vector<std::u16string>& shown, int itemIndex) override
    {
        items = shown;
        selected = itemIndex;
    }
    void ShowSelection(int itemIndex) override { selected = itemIndex; }
};

struct RecordedMenuItem : TMenuItemPeer
{
    explicit RecordedMenuItem(TMenuItemEvents& itemEvents) : events(itemEvents) {}

    TMenuItemEvents& events;
    std::u16string caption;
    bool checked = false;
    std::vector<TMenuItemPeer*> children;

    void SetCaption(std::u16string_view text) override { caption = text; }
    void SetChecked(bool mark) override { checked = mark; }
    void AddChild(TMenuItemPeer& child) override { children.push_back(&child); }
    void RemoveChild(TMenuItemPeer& child) override { std::erase(children, &child); }
};

struct RecordedMenuBar : TMenuBarPeer
{
    std::vector<RecordedMenuItem*> items;
    // The items asked to stand at the right end, in the order asked.
    std::vector<TMenuItemPeer*> rightEnd;
    int redraws = 0;

    void AddItem(TMenuItemPeer& item) override
    {
        items.push_back(static_cast<RecordedMenuItem*>(&item));
    }
    void RemoveItem(TMenuItemPeer& item) override { std::erase(items, &item); }
    void PlaceAtRightEnd(TMenuItemPeer& item) override
    {
        rightEnd.push_back(&item);
        ++redraws;
    }
    void Redraw() override { ++redraws; }
};

struct RecordedForm : TFormPeer
{
    explicit RecordedForm(TFormEvents& formEvents) : events(formEvents) {}

    TFormEvents& events;
    std::u16string caption;
    TSize client;
    bool visible = false;
    bool offTaskbar = false;
    TMenuBarPeer* bar = nullptr;
    // The window is its client area; the frame around it is known once margins are set.
    std::optional<TSize> margins;
    int frameLeft = 0;
    int frameTop = 0;
    int moves = 0;
    std::vector<TControlPeer*> tabOrder;
    TControlPeer* focused = nullptr;

    void SetCaption(std::u16string_view text) override { caption = text; }
    void SetBorder(TBorderStyle, const TBorderIcons&) override {}
    void SetFont(const TFontDesc&) override {}
    void SetMenuBar(TMenuBarPeer& menuBar) override { bar = &menuBar; }
    void Arrange(int, TSize size) override { client = size; }
    TSize WindowSize() const override { return client; }
    std::optional<TSize> FrameMargins() const override { return margins; }
    std::optional<TBounds> FrameBounds() const override
    {
        const TSize frame = margins.value_or(TSize{});
        return TBounds{frameLeft, frameTop, client.Width + frame.Width,
                       client.Height + frame.Height};
    }
    void MoveFrameTo(int left, int top) override
    {
        frameLeft = left;
        frameTop = top;
        ++moves;
    }
    void KeepOffTaskbar() override { offTaskbar = true; }
    void SetVisible(bool shown) override { visible = shown; }
    void BringToFront() override {}
    // As the window system does: it asks the model first.
    void Close() override
    {
        if (events.CloseRequested())
            visible = false;
    }
    bool Visible() const override { return visible; }
    void SetTabOrder(const std::vector<TControlPeer*>& controls) override { tabOrder = controls; }
    void FocusFirst(const std::vector<TControlPeer*>& controls) override
    {
        focused = controls.empty() ? nullptr : controls.front();
    }
};

class RecordingBackend : public TBackend
{
public:
    std::vector<TMessageBoxRequest> boxes;
    std::vector<std::u16string> openedUrls;
    std::vector<std::function<void()>> deferred;
    std::optional<TDesktop> desktop = TDesktop{{0, 0, 1000, 800}, 0, 0, {0, 0, 1000, 760}};
    // The frame margins of the forms made from now on, known before they are shown.
    std::optional<TSize> frameMargins;

    // Runs what was deferred, as the event loop does once the current event is handled.
    void RunDeferred()
    {
        for (const auto& call : std::exchange(deferred, {}))
            call();
    }

    std::unique_ptr<TFormPeer> CreateForm(TFormEvents& events) override
    {
        auto form = std::make_unique<RecordedForm>(events);
        form->margins = frameMargins;
        return form;
    }
    std::unique_ptr<TLabelPeer> CreateLabel(TFormPeer&, TLabelEvents& events) override
    {
        return std::make_unique<RecordedLabel>(events);
    }
    std::unique_ptr<TEditPeer> CreateEdit(TFormPeer&, TEditEvents& events) override
    {
        return std::make_unique<RecordedEdit>(events);
    }
    std::unique_ptr<TButtonPeer> CreateButton(TFormPeer&, TButtonEvents& events) override
    {
        return std::make_unique<RecordedButton>(events);
    }
    std::unique_ptr<TRadioGroupPeer> CreateRadioGroup(TFormPeer&,
                                                      TRadioGroupEvents& events) override
    {
        return std::make_unique<RecordedRadioGroup>(events);
    }
    std::unique_ptr<TMenuBarPeer> CreateMenuBar() override
    {
        return std::make_unique<RecordedMenuBar>();
    }
    std::unique_ptr<TMenuItemPeer> CreateMenuItem(TMenuItemEvents& events) override
    {
        return std::make_unique<RecordedMenuItem>(events);
    }
    std::optional<TDesktop> Desktop() const override { return desktop; }
    void ShowMessageBox(const TMessageBoxRequest& request) override { boxes.push_back(request); }
    bool OpenUrl(std::u16string_view address) override
    {
        openedUrls.emplace_back(address);
        return true;
    }
    void Run() override {}
    void Quit() override {}
    void Defer(std::function<void()> call) override { deferred.push_back(std::move(call)); }
};
