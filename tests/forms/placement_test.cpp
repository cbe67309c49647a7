// Where the model puts a form when it is first shown, from what the peers report of their
// frames, on a backend with no toolkit. Links no Qt.

#include "recording_backend.h"
#include "test_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

namespace {

// A form centred over the main one, 100 x 50 inside its frame.
class TOverMainForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description()
    {
        static const TFormDescription description{.Name = "OverMainForm",
                                                  .ClientWidth = 100,
                                                  .ClientHeight = 50,
                                                  .Position = TPosition::MainFormCenter};
        return description;
    }
};

constexpr TSize Margins{8, 30};

class PlacementTest : public ::testing::Test
{
protected:
    PlacementTest()
    {
        auto owned = std::make_unique<RecordingBackend>();
        backend = owned.get();
        application.emplace(std::move(owned));
        application->CreateForm(main);
        MainPeer().margins = Margins;
    }
    ~PlacementTest() override { delete main; }

    RecordedForm& MainPeer() const { return static_cast<RecordedForm&>(main->Peer()); }
    static RecordedForm& PeerOf(TForm* form) { return static_cast<RecordedForm&>(form->Peer()); }
    static std::pair<int, int> FrameOf(TForm* form)
    {
        return {PeerOf(form).frameLeft, PeerOf(form).frameTop};
    }
    // The main form, 193 x 113 inside its frame of 201 x 143, shown with its frame there.
    void ShowMainAt(int left, int top)
    {
        main->Show();
        MainPeer().MoveFrameTo(left, top);
    }

    RecordingBackend* backend = nullptr;
    std::optional<TApplication> application;
    TTestForm* main = nullptr;
};

TEST_F(PlacementTest, TheMainFormsFrameIsCentredOnThePrimaryScreen)
{
    backend->desktop = TDesktop{{-200, 0, 1000, 800}, -1480, -50, {-200, 0, 1000, 760}};
    main->Show();
    EXPECT_EQ(MainPeer().client, (TSize{193, 113}));
    EXPECT_EQ(FrameOf(main), std::pair(-200 + (1000 - 201) / 2, (800 - 143) / 2));
}

TEST_F(PlacementTest, WithoutAScreenTheFormStaysWhereTheSystemPutsIt)
{
    backend->desktop.reset();
    main->Show();
    EXPECT_EQ(MainPeer().moves, 0);
}

// Centred on the main frame, halves rounded towards zero, then moved onto the desktop's left
// and top edges: its title bar stays reachable.
TEST_F(PlacementTest, AFormOverTheMainOneIsCentredOnItsFrameAndKeptOnTheDesktop)
{
    struct Case
    {
        const char* name;
        int mainLeft, mainTop;
        int desktopLeft, desktopTop;
        std::pair<int, int> expected;
    };
    // The two frames differ by 93 in width and 63 in height.
    for (const Case& c : {
             Case{"inside the desktop", 300, 200, 0, 0, {346, 231}},
             Case{"beyond the left edge", -150, 200, 0, 0, {0, 231}},
             Case{"beyond the top edge", 300, -100, 0, 0, {346, 0}},
             Case{"on a screen left of the primary one", -150, 200, -1280, 0, {-104, 231}},
             Case{"on a screen above the primary one", 300, -100, 0, -768, {346, -69}},
         }) {
        SCOPED_TRACE(c.name);
        backend->desktop =
            TDesktop{{0, 0, 1000, 800}, c.desktopLeft, c.desktopTop, {0, 0, 1000, 760}};
        ShowMainAt(c.mainLeft, c.mainTop);
        const std::unique_ptr<TOverMainForm> over(TForm::Create<TOverMainForm>(nullptr));
        PeerOf(over.get()).margins = Margins;
        over->Show();
        EXPECT_EQ(FrameOf(over.get()), c.expected);
        EXPECT_EQ(PeerOf(over.get()).moves, 1);
    }
}

// A window system that frames a window only once it is shown: until then the frame is taken
// to be like the shown main one's, and the form is centred again once its own is known, if it
// differs; only once.
TEST_F(PlacementTest, AFrameNotKnownYetIsTakenFromTheMainFormUntilItIs)
{
    struct Case
    {
        const char* name;
        bool mainShown;
        TSize framed;
        std::pair<int, int> first, last;
    };
    for (const Case& c : {
             Case{"framed as assumed", true, Margins, {346, 231}, {346, 231}},
             Case{"framed otherwise", true, {10, 40}, {346, 231}, {345, 226}},
             Case{"the main form hidden", false, Margins, {350, 246}, {346, 231}},
         }) {
        SCOPED_TRACE(c.name);
        ShowMainAt(300, 200);
        main->Peer().SetVisible(c.mainShown);
        const std::unique_ptr<TOverMainForm> over(TForm::Create<TOverMainForm>(nullptr));
        RecordedForm& peer = PeerOf(over.get());
        over->Show();
        EXPECT_EQ(FrameOf(over.get()), c.first);
        peer.events.FrameChanged();
        EXPECT_EQ(FrameOf(over.get()), c.first) << "still not framed";
        peer.margins = c.framed;
        peer.events.FrameChanged();
        EXPECT_EQ(FrameOf(over.get()), c.last);
        const int moves = peer.moves;
        peer.MoveFrameTo(10, 10);
        peer.events.FrameChanged();
        EXPECT_EQ(peer.moves, moves + 1) << "a move by the user stays";
    }
}

} // namespace
