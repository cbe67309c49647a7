// What assistive technology learns about a form's controls, read back through Qt's
// accessibility interfaces as a screen reader would.

#include "forms_test_support.h"

#include "forms/extctrls.h"
#include "forms/stdctrls.h"

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// A form built from Description(); the tests use its component pointers after TForm::Create
// returns. The two handlers only count calls, so the tests can tell a click from a mere change of
// selection.
class TLabelledForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description();

    TLabel* TJmeno = nullptr;
    TEdit* Jmeno = nullptr;
    TLabel* TSoucet = nullptr;
    TLabel* Soucet = nullptr;
    TRadioGroup* Skupina = nullptr;
    TLabel* Odkaz = nullptr;
    TLabel* Poznamka = nullptr;

    void OdkazClick(TObject*) { ++linkClicks; }
    void SkupinaClick(TObject*) { ++groupClicks; }
    int linkClicks = 0;
    int groupClicks = 0;
};

const TFormDescription& TLabelledForm::Description()
{
    using F = TLabelledForm;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid for every form made from it. TJmeno's FocusControl is an edit and TSoucet's is another
    // label; the tests expect only the first to become a Qt buddy. Odkaz differs from Poznamka by
    // its hand cursor and click handler, and only Odkaz is expected to read as a link.
    static const TFormDescription description{
        .Name = "LabelledForm",
        .Caption = u"Popisky",
        .ClientWidth = 200,
        .ClientHeight = 140,
        .Font = {.Name = u"Liberation Sans", .Height = -11},
        .Components =
            {
                // Named before the control it labels exists.
                {.Name = "TJmeno",
                 .Kind = Field<&F::TJmeno>,
                 .Bounds = {8, 3, 40, 13},
                 .Text = u"Jméno :",
                 .FocusControl = "Jmeno"},
                {.Name = "Jmeno",
                 .Kind = Field<&F::Jmeno>,
                 .Bounds = {100, 0, 49, 21},
                 .TabOrder = 0},
                {.Name = "TSoucet",
                 .Kind = Field<&F::TSoucet>,
                 .Bounds = {8, 27, 40, 13},
                 .Text = u"Součet :",
                 .FocusControl = "Soucet"},
                {.Name = "Soucet",
                 .Kind = Field<&F::Soucet>,
                 .Bounds = {100, 27, 7, 13},
                 .Text = u"0"},
                {.Name = "Skupina",
                 .Kind = Field<&F::Skupina>,
                 .Bounds = {0, 45, 193, 50},
                 .Text = u" Typ : ",
                 .Items = {u"Jeden", u"Dva"},
                 .TabOrder = 1,
                 .OnClick = Handler<&F::SkupinaClick>},
                {.Name = "Odkaz",
                 .Kind = Field<&F::Odkaz>,
                 .Bounds = {0, 100, 80, 13},
                 .Text = u"example.org",
                 .Cursor = TCursor::HandPoint,
                 .OnClick = Handler<&F::OdkazClick>},
                {.Name = "Poznamka",
                 .Kind = Field<&F::Poznamka>,
                 .Bounds = {0, 120, 80, 13},
                 .Text = u"Poznámka"},
            },
    };
    return description;
}

class TMislabelledForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description()
    {
        // FocusControl names "Chybi", which no component of this form has; the last test expects
        // TForm::Create to throw std::logic_error for it.
        static const TFormDescription description{
            .Name = "MislabelledForm",
            .Font = {.Name = u"Liberation Sans", .Height = -11},
            .Components = {{.Name = "TJmeno",
                            .Kind = Field<&TMislabelledForm::TJmeno>,
                            .Text = u"Jméno :",
                            .FocusControl = "Chybi"}},
        };
        return description;
    }

    TLabel* TJmeno = nullptr;
};

QAccessibleInterface* AccessibleOf(TControl* control)
{
    return QAccessible::queryAccessibleInterface(QtWidgetOf(control));
}

QString NameOf(TControl* control)
{
    return AccessibleOf(control)->text(QAccessible::Name);
}

// True only when from's relations of the given kind include to's Qt widget; Label asks what labels
// a control, Labelled what a label labels.
bool Related(TControl* from, TControl* to, QAccessible::Relation relation)
{
    for (const auto& [other, kind] : AccessibleOf(from)->relations(relation))
        if (other->object() == QtWidgetOf(to) && kind == relation)
            return true;
    return false;
}

class Accessibility : public FormsTest
{
protected:
    // The form is shown and awaited as the active window before each test, since one test sends
    // Alt+J to it and checks where the focus lands. EXPECT lets the test go on if activation times
    // out.
    Accessibility() : form(TForm::Create<TLabelledForm>(nullptr))
    {
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(*form)));
    }

    // Owned by the fixture, so each test gets a fresh form, destroyed when the test ends.
    std::unique_ptr<TLabelledForm> form;
};

TEST_F(Accessibility, LabelsAreNamedAsShownTheEditByItsCaptionInStepWithIt)
{
    struct Case
    {
        const char* caption;
        QString edit;  // labelled by a buddy, which shows "&" as a mark
        QString buddy; // what the buddy shows
    };
    // Each caption goes to both labels: TJmeno is the edit's buddy, while TSoucet labels another
    // label. Trace "&Name :": the edit is named "Name", with the mark removed and the trailing "
    // :" trimmed. The buddy reads "Name :", with only the mark removed, and TSoucet keeps "&Name
    // :" as it is. Inner spaces and a colon inside the text, as in "Time 12:30 h", stay.
    for (const Case& c : {
             Case{"Jméno :", "Jméno", "Jméno :"},
             Case{"Number:", "Number", "Number:"},
             Case{"  Two  words :: ", "Two  words", "  Two  words :: "},
             Case{"&Name :", "Name", "Name :"},
             Case{"Fish && Chips :", "Fish & Chips", "Fish & Chips :"},
             Case{"Ends in &", "Ends in &", "Ends in &"}, // a final "&" marks nothing
             Case{"&&Ok&", "&Ok&", "&Ok&"},
             Case{"Time 12:30 h", "Time 12:30 h", "Time 12:30 h"},
         }) {
        // Names the caption in any failure of this round.
        SCOPED_TRACE(c.caption);
        // c.caption is UTF-8 in the source; the labels take UTF-16.
        const std::u16string caption = QString::fromUtf8(c.caption).toStdU16String();
        form->TJmeno->SetCaption(caption);
        form->TSoucet->SetCaption(caption);
        EXPECT_EQ(NameOf(form->Jmeno), c.edit);
        EXPECT_EQ(NameOf(form->TJmeno), c.buddy);
        // Without a buddy the "&" stands as shown; the label it captions keeps its own name.
        EXPECT_EQ(NameOf(form->TSoucet), c.caption);
        EXPECT_EQ(NameOf(form->Soucet), "0");
    }
}

TEST_F(Accessibility, ALabelThatTakesTheFocusIsABuddyTheOthersAreRelatedOnly)
{
    const auto* label = static_cast<QLabel*>(QtWidgetOf(form->TJmeno));
    EXPECT_EQ(label->buddy(), QtWidgetOf(form->Jmeno));
    EXPECT_TRUE(Related(form->Jmeno, form->TJmeno, QAccessible::Label));
    EXPECT_TRUE(Related(form->TJmeno, form->Jmeno, QAccessible::Labelled));

    EXPECT_EQ(static_cast<QLabel*>(QtWidgetOf(form->TSoucet))->buddy(), nullptr);
    EXPECT_TRUE(Related(form->Soucet, form->TSoucet, QAccessible::Label));
    EXPECT_TRUE(Related(form->TSoucet, form->Soucet, QAccessible::Labelled));
    EXPECT_FALSE(Related(form->Poznamka, form->TSoucet, QAccessible::Label));

    // The buddy's access key reaches the edit box.
    form->TJmeno->SetCaption(u"&Jméno :");
    // Focus starts on the group's first radio button, so focus landing on the edit can only come
    // from the Alt+J that the new caption's "&J" defines.
    QtButtonsOf(form->Skupina)[0]->setFocus();
    QTest::keyClick(QtWindowOf(*form), Qt::Key_J, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), QtWidgetOf(form->Jmeno));
}

TEST_F(Accessibility, ALabelledLabelIsNamedByWhatItShowsNotByItsCaption)
{
    EXPECT_EQ(NameOf(form->Soucet), "0");
    EXPECT_EQ(AccessibleOf(form->Soucet)->role(), QAccessible::StaticText);

    // Named by its text, Qt reports each change of the text as a change of the name; the test
    // through the accessibility bus sees those events.
    form->Soucet->SetCaption(u"-35000");
    EXPECT_EQ(NameOf(form->Soucet), "-35000");
    // Read once, not twice: the caption is not repeated in the description.
    EXPECT_EQ(AccessibleOf(form->Soucet)->text(QAccessible::Description), "");

    // An unlabelled label is named by its own text, as shown.
    EXPECT_EQ(NameOf(form->Poznamka), "Poznámka");
    EXPECT_EQ(AccessibleOf(form->Poznamka)->text(QAccessible::Description), "");
}

TEST_F(Accessibility, RadioGroupIsNamedByItsCaption)
{
    // The caption " Typ : " is trimmed of its spaces and colon; after SetCaption, " &Kind : " also
    // loses its mark.
    EXPECT_EQ(NameOf(form->Skupina), "Typ");
    EXPECT_EQ(AccessibleOf(form->Skupina)->role(), QAccessible::Grouping);
    form->Skupina->SetCaption(u" &Kind : ");
    EXPECT_EQ(NameOf(form->Skupina), "Kind");
}

TEST_F(Accessibility, ToggleActionOfAClassButtonSelectsItAsAClickDoes)
{
    // What a screen reader does to choose an item: it toggles the button, which clicks nothing.
    QAccessibleActionInterface* second =
        QAccessible::queryAccessibleInterface(QtButtonsOf(form->Skupina)[1])->actionInterface();
    ASSERT_NE(second, nullptr);
    // The first toggle moves the selection to item 1 and fires OnClick once; the second finds the
    // item already selected, keeps it and fires nothing.
    second->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form->Skupina->ItemIndex(), 1);
    EXPECT_EQ(form->groupClicks, 1);
    second->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(form->Skupina->ItemIndex(), 1) << "a selected item stays selected";
    EXPECT_EQ(form->groupClicks, 1);
}

TEST_F(Accessibility, LinkLabelIsAFocusableLinkWithAPressAction)
{
    QAccessibleInterface* link = AccessibleOf(form->Odkaz);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "example.org");
    EXPECT_TRUE(link->state().linked);
    EXPECT_TRUE(link->state().focusable) << "Tab reaches it";
    ASSERT_NE(link->actionInterface(), nullptr);
    ASSERT_TRUE(
        link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press action runs the OnClick handler, as a mouse click on the link would.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form->linkClicks, 1);

    QAccessibleInterface* plain = AccessibleOf(form->Poznamka);
    EXPECT_EQ(plain->role(), QAccessible::StaticText);
    // Poznamka, with no hand cursor or handler, stays static text with no press action.
    EXPECT_FALSE(plain->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    // Reachable from the window, as a screen reader walks it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(QtWindowOf(*form));
    // Depth-first walk from the window's interface over every child, stopping once the link's
    // widget is met. It proves the link sits in the tree a screen reader walks.
    std::vector<QAccessibleInterface*> pending{window};
    bool found = false;
    while (!pending.empty() && !found) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        found = node->object() == QtWidgetOf(form->Odkaz);
        for (int i = 0; i < node->childCount(); ++i)
            pending.push_back(node->child(i));
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Accessibility, FocusControlMissingFromTheFormIsAnError)
{
    // Create must throw for the unknown FocusControl name instead of returning a form.
    EXPECT_THROW(TForm::Create<TMislabelledForm>(nullptr), std::logic_error);
}

} // namespace
