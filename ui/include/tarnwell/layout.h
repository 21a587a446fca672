#pragma once

// The look of Form1 as data: every control with its place in twips, its text,
// colours, weight and focus place. Form1 builds its widgets from this table in
// one loop; nothing else in the program creates, moves or sizes a control.
// What belongs to a calculator (its tab's caption, its fields and their
// prompts, its calculate button, their names and focus places) comes from
// the calculators table: a tab's form below says only where its column of
// fields and its button stand. The texts are the program's own, misspellings
// ("vlaue", "achive") kept on purpose.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tarnwell/calculators.h"
#include "tarnwell/window.h"

namespace tarnwell::layout {

// 1440 twips to the inch, 96 device-independent pixels to the inch.
inline constexpr int twipsPerPixel = 15;

// Twips to device-independent pixels, to the nearest pixel.
[[nodiscard]] constexpr int pixels(int twips)
{
    return twips >= 0 ? (twips + twipsPerPixel / 2) / twipsPerPixel
                      : -((-twips + twipsPerPixel / 2) / twipsPerPixel);
}

enum class Kind : std::uint8_t {
    TabControl,
    ListBox,
    PushButton,
    TextField,
    Label,
    Line,
    Rectangle
};

struct Colour {
    enum class Source : std::uint8_t {
        Standard,    // the desktop's own colour for this kind of control
        Transparent, // labels only: what lies beneath shows through
        Rgb,
    };
    Source source;
    std::uint32_t rgb; // #RRGGBB when source is Rgb
};
inline constexpr Colour standard{Colour::Source::Standard, 0};
inline constexpr Colour transparent{Colour::Source::Transparent, 0};
[[nodiscard]] constexpr Colour rgb(std::uint32_t value)
{
    return {Colour::Source::Rgb, value};
}

enum class Weight : std::uint8_t { Regular, Bold };
// A label that fits its text has no size in the table: it is its text's size
// in the face used.
enum class LabelSize : std::uint8_t { None, Fixed, FitsText };
// The labels that look alike, and so share one size in a fallback face.
enum class LabelGroup : std::uint8_t { None, Schematic, Prompt, Description, Note };

// Where a control stands: on the window, or on a tab of SSTab1 (its index).
inline constexpr int window = -1;

// A row of the table; what a row leaves out is the default of its kind.
struct Control {
    std::string_view name;
    Kind kind;
    int container;
    // Left, Top, Width, Height; a line keeps X1, Y1, X2, Y2 here instead.
    int a, b, c, d;
    std::string_view text{};
    Colour background = standard;
    Colour foreground = standard;
    Weight weight = Weight::Regular;
    LabelSize size = LabelSize::None;
    int focus = 0;            // place in the focus order from 1; 0 takes no focus
    std::string_view names{}; // prompt labels: the field they stand over
    Field field{};            // text fields: the field the core reads
    LabelGroup group = LabelGroup::None;
};

// The field a name "TextN" stands for; Field{} for any other name.
constexpr Field fieldNamed(std::string_view name)
{
    if (name.size() < 5 || name.substr(0, 4) != "Text") {
        return {};
    }
    int number = 0;
    for (const char digit : name.substr(4)) {
        if (digit < '0' || digit > '9') {
            return {};
        }
        number = 10 * number + (digit - '0');
    }
    return static_cast<Field>(number);
}

// One constructor per kind of control, carrying what every control of that
// kind shares; a row of the table then states only what is its own. A tab's
// own rows take their tab when the table is put together.
namespace detail {
constexpr Colour navy = rgb(0x000080);
constexpr Colour yellow = rgb(0xFFFF00);
constexpr Colour grey = rgb(0x808080);

// A control of `kind` at its place, everything else its kind's default.
constexpr Control at(std::string_view name, Kind kind, int left, int top, int width, int height)
{
    return {.name = name,
            .kind = kind,
            .container = window,
            .a = left,
            .b = top,
            .c = width,
            .d = height};
}
// The tab control and the list: each one of a kind, so stated in full.
constexpr Control place(std::string_view name, Kind kind, int left, int top, int width, int height,
                        Colour background, Colour foreground, int focus)
{
    Control c = at(name, kind, left, top, width, height);
    c.background = background;
    c.foreground = foreground;
    c.weight = Weight::Bold;
    c.focus = focus;
    return c;
}
// A push button in the standard look, its caption in the regular weight.
constexpr Control button(std::string_view name, int left, int top, int width, int height,
                         std::string_view caption, int focus)
{
    Control c = at(name, Kind::PushButton, left, top, width, height);
    c.text = caption;
    c.focus = focus;
    return c;
}
// A label of the schematic, sized to its text, in colours of its own.
constexpr Control label(std::string_view name, int left, int top, std::string_view text,
                        Colour background, Colour foreground)
{
    Control c = at(name, Kind::Label, left, top, 0, 0);
    c.text = text;
    c.background = background;
    c.foreground = foreground;
    c.weight = Weight::Bold;
    c.size = LabelSize::FitsText;
    c.group = LabelGroup::Schematic;
    return c;
}
// The one label of the schematic that keeps its box: "R2" inside its body.
constexpr Control boxedLabel(std::string_view name, int left, int top, int width, int height,
                             std::string_view text, Colour background)
{
    Control c = label(name, left, top, text, background, standard);
    c.c = width;
    c.d = height;
    c.size = LabelSize::Fixed;
    return c;
}
// A tab's description in standard colours, wrapped inside its fixed box.
constexpr Control description(std::string_view name, int left, int top, int width, int height,
                              std::string_view text)
{
    Control c = at(name, Kind::Label, left, top, width, height);
    c.text = text;
    c.size = LabelSize::Fixed;
    c.group = LabelGroup::Description;
    return c;
}
// A rule under a tab's fields, yellow on black, sized to its text.
constexpr Control note(std::string_view name, int left, int top, std::string_view text)
{
    Control c = label(name, left, top, text, rgb(0x000000), yellow);
    c.weight = Weight::Regular;
    c.group = LabelGroup::Note;
    return c;
}
// The lines and rectangles of the divider schematic.
constexpr Control line(std::string_view name, int x1, int y1, int x2, int y2)
{
    return at(name, Kind::Line, x1, y1, x2, y2);
}
constexpr Control rectangle(std::string_view name, int left, int top, int width, int height)
{
    return at(name, Kind::Rectangle, left, top, width, height);
}
} // namespace detail

inline constexpr std::string_view caption = "Tarnwell";
inline constexpr Colour windowBackground = rgb(0x008080);
// The restored window's client area.
inline constexpr int clientWidth = 6975;
inline constexpr int clientHeight = 6600;

// The controls that stand on the window, with the focus places they take;
// the calculators' controls take the free places, in the order of the table.
inline constexpr std::array windowRows{
    detail::place("SSTab1", Kind::TabControl, 240, 120, 5655, 3735, standard, standard, 1),
    detail::place("List1", Kind::ListBox, 240, 3960, 5655, 4155, rgb(0x808000), detail::yellow, 4),
    detail::button("Command2", 6480, 360, 1455, 375, "&Exit", 3),
};
inline constexpr const Control &tabControl = windowRows[0];

// The rows of each designed tab that are its own, not its calculator's.
namespace detail {
inline constexpr std::array schematic{
    label("Label1", 240, 240, "Vin", rgb(0x00FF00), rgb(0x000000)),
    line("Line1", 555, 360, 965, 360),
    line("Line2", 960, 360, 960, 600),
    rectangle("Shape1", 720, 600, 495, 975),
    rectangle("Shape2", 720, 2040, 495, 1095),
    line("Line3", 960, 1560, 960, 2040),
    line("Line4", 960, 3120, 960, 3360),
    line("Line5", 960, 1800, 1440, 1800),
    label("Label2", 840, 3360, "Gnd", rgb(0x00FFFF), standard),
    label("Label3", 1440, 1680, "Vout", rgb(0xFF8000), standard),
    label("Label4", 840, 2400, "R1", transparent, navy),
    boxedLabel("Label5", 840, 960, 255, 255, "R2", transparent),
};
inline constexpr std::array seriesDescription{
    description("Label10", 240, 480, 3765, 435,
                "This will calculate the value of two resistors in series and there value of "
                "the same resistors in parallel"),
};
inline constexpr std::array parallelDescription{
    description("Label13", 240, 480, 3735, 375,
                "This calculates the value needed to be put in parallel with a known value "
                "to achive a desired value"),
};
inline constexpr std::array parallelNote{
    note("Label16", 240, 2400, "The known vlaue must be larger then desired value"),
};
} // namespace detail

// A calculator's tab: its own rows, and where its calculator's controls stand.
// Its prompts and fields make one column, a prompt 240 twips above its field
// and a field every 720 twips; the prompts are sized to their text.
struct TabForm {
    std::span<const Control> behind{};      // drawn behind the calculator's controls
    std::span<const Control> overPrompts{}; // drawn over the prompts, under the fields
    int left = 240;                         // the column's left edge
    int top = 480;                          // its first prompt's top
    int fieldWidth = 1815;
    int buttonLeft = 3840;
    int buttonTop = 0; // 0: beside the last field
    int buttonWidth = 1455;
    bool buttonFirst = false; // before the fields, in the focus and drawing order
};
inline constexpr int promptPitch = 720;
inline constexpr int fieldBelowPrompt = 240;
inline constexpr int fieldHeight = 285;
inline constexpr int buttonHeight = 375;

// The designed tabs, one per calculator from the first; a calculator beyond
// them has a tab of the default form: its column at the left and its button
// beside its last field.
inline constexpr std::array tabForms{
    TabForm{.behind = detail::schematic,
            .left = 2160,
            .fieldWidth = 1455,
            .buttonLeft = 4320,
            .buttonTop = 3000,
            .buttonWidth = 975,
            .buttonFirst = true},
    TabForm{.behind = detail::seriesDescription,
            .top = 960,
            .fieldWidth = 1575,
            .buttonLeft = 3960,
            .buttonTop = 2760,
            .buttonFirst = true},
    TabForm{.behind = detail::parallelDescription,
            .overPrompts = detail::parallelNote,
            .top = 1080,
            .buttonTop = 2880},
};
static_assert(tabForms.size() <= calculators.size(), "a tab's form for each designed calculator");

[[nodiscard]] constexpr TabForm formOf(const Calculator &calculator)
{
    const auto tab = static_cast<std::size_t>(calculator.tab);
    return tab < tabForms.size() ? tabForms[tab] : TabForm{};
}

// The name of a control the table numbers, "Label6" or "Text1": kept here,
// so that the table's names can point into it.
struct Name {
    std::array<char, 16> text{};
    std::size_t size = 0;
    [[nodiscard]] constexpr std::string_view view() const { return {text.data(), size}; }
};
[[nodiscard]] constexpr Name numbered(std::string_view stem, int number)
{
    Name name;
    for (const char ch : stem) {
        name.text[name.size++] = ch;
    }
    std::array<char, 10> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0) {
        name.text[name.size++] = digits[--count];
    }
    return name;
}

namespace detail {
[[nodiscard]] constexpr int labelsIn(std::span<const Control> rows)
{
    int count = 0;
    for (const Control &c : rows) {
        count += c.kind == Kind::Label ? 1 : 0;
    }
    return count;
}
} // namespace detail

// Each field's name, Text1 on, and its prompt's: the labels are numbered in
// the order of the table, Label1 on.
inline constexpr auto fieldNames = [] {
    std::array<Name, fieldCount> names{};
    for (int k = 0; k < fieldCount; ++k) {
        names[static_cast<std::size_t>(k)] = numbered("Text", k + 1);
    }
    return names;
}();
inline constexpr auto promptNames = [] {
    std::array<Name, fieldCount> names{};
    int label = detail::labelsIn(windowRows);
    for (const Calculator &c : calculators) {
        const TabForm form = formOf(c);
        label += detail::labelsIn(form.behind);
        for (int k = 0; k < c.fields; ++k) {
            names[static_cast<std::size_t>(c.first) - 1 + static_cast<std::size_t>(k)] =
                numbered("Label", ++label);
        }
        label += detail::labelsIn(form.overPrompts);
    }
    return names;
}();

namespace detail {
[[nodiscard]] constexpr std::size_t indexOf(Field field)
{
    return static_cast<std::size_t>(field) - 1;
}
// The prompt over field k of a calculator: yellow bold on navy, sized to its
// text.
constexpr Control prompt(const Calculator &calculator, int k, const TabForm &form)
{
    const std::size_t field = indexOf(calculator.field(k));
    Control c =
        at(promptNames[field].view(), Kind::Label, form.left, form.top + k * promptPitch, 0, 0);
    c.text = calculator.prompts[static_cast<std::size_t>(k)];
    c.background = navy;
    c.foreground = yellow;
    c.weight = Weight::Bold;
    c.size = LabelSize::FitsText;
    c.names = fieldNames[field].view();
    c.group = LabelGroup::Prompt;
    return c;
}
// Field k of a calculator: yellow bold text on grey, named after the field the
// core reads through it.
constexpr Control field(const Calculator &calculator, int k, const TabForm &form, int focus)
{
    Control c = place(fieldNames[indexOf(calculator.field(k))].view(), Kind::TextField, form.left,
                      form.top + k * promptPitch + fieldBelowPrompt, form.fieldWidth, fieldHeight,
                      grey, yellow, focus);
    c.field = calculator.field(k);
    return c;
}
// A calculator's calculate button.
constexpr Control calculate(const Calculator &calculator, const TabForm &form, int focus)
{
    const int top = form.buttonTop != 0
                        ? form.buttonTop
                        : form.top + (calculator.fields - 1) * promptPitch + fieldBelowPrompt;
    return button(calculator.button, form.buttonLeft, top, form.buttonWidth, buttonHeight,
                  calculator.calculate, focus);
}
// Whether a control on the window takes this focus place.
[[nodiscard]] constexpr bool windowTakes(int focus)
{
    for (const Control &c : windowRows) {
        if (c.focus == focus) {
            return true;
        }
    }
    return false;
}
[[nodiscard]] constexpr std::size_t controlCount()
{
    std::size_t count = windowRows.size();
    for (const Calculator &c : calculators) {
        const TabForm form = formOf(c);
        count += form.behind.size() + form.overPrompts.size() +
                 2 * static_cast<std::size_t>(c.fields) + 1;
    }
    return count;
}
} // namespace detail

// The tabs' captions, one per calculator.
inline constexpr auto tabCaptions = [] {
    std::array<std::string_view, calculators.size()> captions{};
    for (const Calculator &c : calculators) {
        captions[static_cast<std::size_t>(c.tab)] = c.caption;
    }
    return captions;
}();
inline constexpr int initialTab = 2;
// The tab row's one rule for its tabs' widths, for any number of tabs: the
// tabs share the row equally, tab k from width * k / n; a tab whose caption
// needs more than an equal share of what is left gets what it needs, and the
// others share the rest equally, in order. Gives the left edge of tab
// `index`; index needs.size() gives the right end of the last tab.
[[nodiscard]] constexpr int tabEdge(int width, std::span<const double> needs, std::size_t index)
{
    const auto whole = [](double need) {
        const int w = static_cast<int>(need);
        return w < need ? w + 1 : w;
    };
    const std::size_t n = needs.size();
    std::vector<bool> wide(n, false);
    int rest = width;     // what the tabs of an equal share have between them
    std::size_t even = n; // how many they are
    for (bool changed = true; changed && even > 0;) {
        changed = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (!wide[k] && needs[k] > static_cast<double>(rest) / static_cast<double>(even)) {
                wide[k] = true;
                rest -= whole(needs[k]);
                --even;
                changed = true;
            }
        }
    }
    int edge = 0;
    std::size_t before = 0; // tabs of an equal share before `index`
    for (std::size_t k = 0; k < index && k < n; ++k) {
        if (wide[k]) {
            edge += whole(needs[k]);
        } else {
            ++before;
        }
    }
    return even == 0 ? edge : edge + rest * static_cast<int>(before) / static_cast<int>(even);
}
// 520 hundredths of a millimetre.
inline constexpr int tabRowHeight = 295;

// List1 shows 21 rows of 13 pixels inside its frame.
inline constexpr int listRowHeight = 13;

// In creation order: the window's controls, then each calculator's tab from
// the back to the front of its drawing order (its own rows behind, its
// prompts, the rows over them, its button and fields), so the stacking of
// sibling widgets is the drawing order.
inline constexpr auto controls = [] {
    std::array<Control, detail::controlCount()> all{};
    std::size_t n = 0;
    for (const Control &c : windowRows) {
        all[n++] = c;
    }
    int focus = 0;
    const auto nextFocus = [&focus] {
        do {
            ++focus;
        } while (detail::windowTakes(focus));
        return focus;
    };
    for (const Calculator &calculator : calculators) {
        const TabForm form = formOf(calculator);
        const std::size_t first = n;
        for (const Control &c : form.behind) {
            all[n++] = c;
        }
        for (int k = 0; k < calculator.fields; ++k) {
            all[n++] = detail::prompt(calculator, k, form);
        }
        for (const Control &c : form.overPrompts) {
            all[n++] = c;
        }
        if (form.buttonFirst) {
            all[n++] = detail::calculate(calculator, form, nextFocus());
        }
        for (int k = 0; k < calculator.fields; ++k) {
            all[n++] = detail::field(calculator, k, form, nextFocus());
        }
        if (!form.buttonFirst) {
            all[n++] = detail::calculate(calculator, form, nextFocus());
        }
        for (std::size_t k = first; k < n; ++k) {
            all[k].container = calculator.tab;
        }
    }
    return all;
}();

// Every line is horizontal or vertical: a line widget is the strip it covers.
static_assert([] {
    for (const Control &c : controls) {
        if (c.kind == Kind::Line && c.a != c.c && c.b != c.d) {
            return false;
        }
    }
    return true;
}());

// The labels are numbered in the order of the table, so a label the table
// numbers and one a tab states never share a name.
static_assert([] {
    int label = 0;
    for (const Control &c : controls) {
        if (c.kind == Kind::Label && c.name != numbered("Label", ++label).view()) {
            return false;
        }
    }
    return true;
}());

// Every field of every calculator stands in the table once, with the prompt
// that names it, and no other; every calculator has its button.
static_assert([] {
    for (const Control &c : controls) {
        const bool field = c.kind == Kind::TextField;
        if ((field || !c.names.empty()) && tabOfField(fieldNamed(field ? c.name : c.names)) < 0) {
            return false;
        }
    }
    for (const Calculator &calculator : calculators) {
        int buttons = 0;
        for (const Control &c : controls) {
            buttons += c.kind == Kind::PushButton && c.name == calculator.button ? 1 : 0;
        }
        if (buttons != 1) {
            return false;
        }
        for (int k = 0; k < calculator.fields; ++k) {
            int fields = 0;
            int prompts = 0;
            for (const Control &c : controls) {
                if (fieldNamed(c.name) == calculator.field(k) ||
                    fieldNamed(c.names) == calculator.field(k)) {
                    fields += c.kind == Kind::TextField ? 1 : 0;
                    prompts += c.kind == Kind::Label ? 1 : 0;
                }
            }
            if (fields != 1 || prompts != 1) {
                return false;
            }
        }
    }
    return true;
}());

// The room a label has in a fallback face: the box at its place, on its tab
// page, that covers no other control, as wide as the room beside it and then
// as high as the room below. A label in the face is its text's size and
// takes no room.
struct Box {
    int left, top, width, height; // twips
    [[nodiscard]] constexpr int right() const { return left + width; }
    [[nodiscard]] constexpr int bottom() const { return top + height; }
};

namespace detail {
// The tab page inside its two-pixel frame, and a rectangle's one-pixel border.
constexpr int pageFrame = 2 * twipsPerPixel;
constexpr int border = twipsPerPixel;
// The face's line: a label sized to its text is one line high.
constexpr int labelLine = 195;

[[nodiscard]] constexpr bool meet(int from1, int to1, int from2, int to2)
{
    return from1 < to2 && from2 < to1;
}
// The box a control covers as far as the table knows it: a line's strip; a
// label sized to its text, a line high from its place.
[[nodiscard]] constexpr Box boxOf(const Control &c)
{
    if (c.kind == Kind::Line) {
        const int left = c.a < c.c ? c.a : c.c;
        const int top = c.b < c.d ? c.b : c.d;
        const int width = c.a < c.c ? c.c - c.a : c.a - c.c;
        const int height = c.b < c.d ? c.d - c.b : c.b - c.d;
        return {left, top, width > 0 ? width : twipsPerPixel, height > 0 ? height : twipsPerPixel};
    }
    if (c.size == LabelSize::FitsText) {
        return {c.a, c.b, 0, labelLine};
    }
    return {c.a, c.b, c.c, c.d};
}
// Whether `around`, a rectangle, holds the place of `c`.
[[nodiscard]] constexpr bool encloses(const Control &around, const Control &c)
{
    const Box b = boxOf(around);
    return around.kind == Kind::Rectangle && c.a >= b.left && c.a < b.right() && c.b >= b.top &&
           c.b < b.bottom();
}
// How far right the room of `c` reaches: to the first control beside its
// line, the border of the rectangle it stands in or the page's frame.
[[nodiscard]] constexpr int roomRight(const Control &c)
{
    const Box own = boxOf(c);
    int right = tabControl.c - pageFrame;
    for (const Control &o : controls) {
        if (o.container != c.container || o.name == c.name) {
            continue;
        }
        const Box b = boxOf(o);
        if (encloses(o, c)) {
            right = b.right() - border < right ? b.right() - border : right;
        } else if (b.left > c.a && meet(b.top, b.bottom(), own.top, own.bottom()) &&
                   b.left < right) {
            right = b.left;
        }
    }
    return right;
}
// How far down the room of `c` reaches, over its width.
[[nodiscard]] constexpr int roomBottom(const Control &c, int right)
{
    int bottom = tabControl.d - pageFrame;
    for (const Control &o : controls) {
        if (o.container != c.container || o.name == c.name) {
            continue;
        }
        Box b = boxOf(o);
        if (o.size == LabelSize::FitsText) {
            b.width = roomRight(o) - b.left;
        }
        if (encloses(o, c)) {
            bottom = b.bottom() - border < bottom ? b.bottom() - border : bottom;
        } else if (b.top > c.b && meet(b.left, b.right(), c.a, right) && b.top < bottom) {
            bottom = b.top;
        }
    }
    return bottom;
}
} // namespace detail

[[nodiscard]] constexpr Box roomOf(const Control &c)
{
    const int right = detail::roomRight(c);
    return {c.a, c.b, right - c.a, detail::roomBottom(c, right) - c.b};
}

// Each label's room holds at least the box the table gives it.
static_assert([] {
    for (const Control &c : controls) {
        const Box room = roomOf(c);
        if (c.kind == Kind::Label && (room.width < c.c || room.height < c.d)) {
            return false;
        }
    }
    return true;
}());

} // namespace tarnwell::layout
