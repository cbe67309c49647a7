#pragma once

// A window's stored description as data: one row per component, in creation order, naming its
// kind, its place, its texts and the handlers its events call. TForm::Create reads it.
//
//   {.Name = "TCislo", .Kind = Field<&TMyForm::TCislo>, .Bounds = {8, 3, 71, 13},
//    .Text = u"Label :", .LangEntry = 2},
//
// Field<&TMyForm::Member> creates a component of the member's type (any TComponent with a
// constructor taking the owner, also one defined outside this library) and stores it there;
// Unbound<TKind> creates one that no field holds (rows made at run time, found by name);
// Handler<&TMyForm::Method> calls the method on the form being loaded.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class TObject;
class TComponent;
class TForm;

struct TBounds
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

enum class TFontStyle { Regular, Bold };

// Height is the library's negative pixel height of the characters (-11: 11 pixels high).
struct TFontDesc
{
    std::u16string_view Name{};
    int Height = 0;
    TFontStyle Style = TFontStyle::Regular;
};

enum class TBorderStyle {
    Single, // not resizable; title bar with the buttons BorderIcons names
    Dialog  // not resizable; title bar with the close box only
};

struct TBorderIcons
{
    bool SystemMenu = true; // the close box comes with it
    bool Minimize = true;
};

enum class TPosition {
    Designed,      // where the window system puts it
    ScreenCenter,  // centred on the primary screen when first shown
    MainFormCenter // centred over the main form when first shown
};

enum class TAlignment { LeftJustify, Center };
enum class TTextLayout { Top, Center };
enum class TCursor { Default, HandPoint };

struct TComponentKind
{
    TComponent* (*Create)(TComponent* owner) = nullptr;
    void (*Bind)(TForm& form, TComponent* component) = nullptr;
};

using TFormNotifyHandler = void (*)(TForm& form, TObject* sender);
using TFormKeyPressHandler = void (*)(TForm& form, TObject* sender, char16_t& key);

// What closing a form does: nothing, hide it, or free it once the event is handled (the main
// form: end the application).
enum class TCloseAction { None, Hide, Free };
using TFormCloseHandler = void (*)(TForm& form, TObject* sender, TCloseAction& action);

struct TComponentRow
{
    std::string_view Name{};
    TComponentKind Kind{};
    std::string_view Parent{};  // the menu or menu item a menu item sits under
    TBounds Bounds{};           // visual components only
    std::u16string_view Text{}; // caption, or an edit box's text
    // Entry numbers in the window's section of a language file, for the caption and for the
    // list; 0: not translated. The window's language controller takes its table from these.
    int LangEntry = 0;
    std::vector<std::u16string_view> Items{};
    int ItemsLangEntry = 0;
    // Labels: the component the label names for assistive technology; one that takes the focus
    // becomes the label's buddy.
    std::string_view FocusControl{};
    std::optional<TFontDesc> Font{}; // none: the form's font
    bool AutoSize = true;            // labels: size to the text, keeping the left edge
    // Labels: the text can be selected with the mouse and copied (Ctrl+C, the context menu).
    bool SelectableText = false;
    TAlignment Alignment = TAlignment::LeftJustify;
    TTextLayout Layout = TTextLayout::Top;
    TCursor Cursor = TCursor::Default;
    int MaxLength = 0;  // edit boxes; 0 is no limit
    int ItemIndex = -1; // radio groups
    // -1: none given; a control that takes the focus then follows those with one, in creation
    // order (a selectable label or a link after the window's edit boxes and buttons).
    int TabOrder = -1;
    TFormNotifyHandler OnChange = nullptr;
    TFormNotifyHandler OnClick = nullptr;
    TFormKeyPressHandler OnKeyPress = nullptr;
    int Tag = 0;
};

struct TFormDescription
{
    std::string_view Name{};
    std::u16string_view Caption{};
    int LangEntry = 0; // the caption's entry number, as on a component's row
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool AutoSize = false; // fit the client area to the visible components' bounding box
    TBorderStyle BorderStyle = TBorderStyle::Single;
    TBorderIcons BorderIcons{};
    int BorderWidth = 0; // margin inside the frame
    TFontDesc Font{};
    TPosition Position = TPosition::Designed;
    std::string_view Menu{};
    TFormNotifyHandler OnCreate = nullptr;
    // Told the default action (Free for the main form, Hide for others), may change it.
    TFormCloseHandler OnClose = nullptr;
    std::vector<TComponentRow> Components{};
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key is the typed character; setting it to 0 swallows it.
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

// A row's handler as a component's event, called on the form that loaded the row; empty for
// none.
TNotifyEvent BindHandler(TForm& form, TFormNotifyHandler handler);
TKeyPressEvent BindHandler(TForm& form, TFormKeyPressHandler handler);

namespace description_detail {

template <auto Member> struct FieldTraits;

template <class Form, class Component, Component* Form::*Member> struct FieldTraits<Member>
{
    using FormClass = Form;
    static TComponent* Create(TComponent* owner) { return new Component(owner); }
    static void Bind(TForm& form, TComponent* component)
    {
        static_cast<Form&>(form).*Member = static_cast<Component*>(component);
    }
};

template <class Component> TComponent* CreateUnbound(TComponent* owner)
{
    return new Component(owner);
}

template <auto Method> struct HandlerTraits;

template <class Form, class... Args, void (Form::*Method)(Args...)> struct HandlerTraits<Method>
{
    static void Call(TForm& form, Args... args) { (static_cast<Form&>(form).*Method)(args...); }
};

} // namespace description_detail

template <auto Member>
inline constexpr TComponentKind Field{&description_detail::FieldTraits<Member>::Create,
                                      &description_detail::FieldTraits<Member>::Bind};

template <class Component>
inline constexpr TComponentKind Unbound{&description_detail::CreateUnbound<Component>, nullptr};

template <auto Method>
inline constexpr auto Handler = &description_detail::HandlerTraits<Method>::Call;
