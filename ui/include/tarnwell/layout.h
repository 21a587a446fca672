#pragma once

// The look of Form1 as data: every control with its place in twips, its text,
// colours, weight and focus place. Form1 builds its widgets from this table in
// one loop; nothing else in the program creates, moves or sizes a control.
// What belongs to a calculator (its tab's caption, its fields' prompts, its
// calculate button's name and caption) is read from the calculators table;
// the rows here give only where it stands and how it looks. The texts are
// the program's own, misspellings ("vlaue", "achive") kept on purpose.

#include <array>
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
enum class LabelSize : std::uint8_t { None, Fixed, FitsText };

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
// kind shares; a row of the table then states only what is its own.
namespace detail {
constexpr Colour navy = rgb(0x000080);
constexpr Colour yellow = rgb(0xFFFF00);
constexpr Colour grey = rgb(0x808080);

// A control of `kind` at its place, everything else its kind's default.
constexpr Control at(std::string_view name, Kind kind, int container, int left, int top, int width,
                     int height)
{
    return {.name = name,
            .kind = kind,
            .container = container,
            .a = left,
            .b = top,
            .c = width,
            .d = height};
}
// The tab control and the list: each one of a kind, so stated in full.
constexpr Control place(std::string_view name, Kind kind, int container, int left, int top,
                        int width, int height, Colour background, Colour foreground, Weight weight,
                        int focus)
{
    Control c = at(name, kind, container, left, top, width, height);
    c.background = background;
    c.foreground = foreground;
    c.weight = weight;
    c.focus = focus;
    return c;
}
// A push button in the standard look, its caption in the regular weight.
constexpr Control button(std::string_view name, int container, int left, int top, int width,
                         int height, std::string_view caption, int focus)
{
    Control c = at(name, Kind::PushButton, container, left, top, width, height);
    c.text = caption;
    c.focus = focus;
    return c;
}
// The tab of the calculator that reads `name`, window for none.
constexpr int tabOf(std::string_view name)
{
    const int tab = tabOfField(fieldNamed(name));
    return tab < 0 ? window : tab;
}
// An input field, named after the field the core reads through it, on its
// calculator's tab: yellow bold text on grey.
constexpr Control field(std::string_view name, int left, int top, int width, int height, int focus)
{
    Control c = place(name, Kind::TextField, tabOf(name), left, top, width, height, grey, yellow,
                      Weight::Bold, focus);
    c.field = fieldNamed(name);
    return c;
}
// A calculator's calculate button, on its tab.
constexpr Control calculate(const Calculator &calculator, int left, int top, int width, int height,
                            int focus)
{
    return button(calculator.button, calculator.tab, left, top, width, height, calculator.calculate,
                  focus);
}
// A label in colours of its own: the schematic's and the note under Text8.
constexpr Control label(std::string_view name, int container, int left, int top, int width,
                        int height, std::string_view text, Colour background, Colour foreground,
                        Weight weight, LabelSize size)
{
    Control c = place(name, Kind::Label, container, left, top, width, height, background,
                      foreground, weight, 0);
    c.text = text;
    c.size = size;
    return c;
}
// The prompt over a field, its calculator's text for it on the field's tab:
// yellow bold on navy, sized to its text.
constexpr Control prompt(std::string_view name, std::string_view field, int left, int top,
                         int width, int height)
{
    Control c = label(name, tabOf(field), left, top, width, height, promptOf(fieldNamed(field)),
                      navy, yellow, Weight::Bold, LabelSize::FitsText);
    c.names = field;
    return c;
}
// A tab's description in standard colours, wrapped inside its fixed box.
constexpr Control description(std::string_view name, int container, int left, int top, int width,
                              int height, std::string_view text)
{
    return label(name, container, left, top, width, height, text, standard, standard,
                 Weight::Regular, LabelSize::Fixed);
}
// The lines and rectangles are the divider schematic, which is on tab 0.
constexpr Control line(std::string_view name, int x1, int y1, int x2, int y2)
{
    return at(name, Kind::Line, 0, x1, y1, x2, y2);
}
constexpr Control rectangle(std::string_view name, int left, int top, int width, int height)
{
    return at(name, Kind::Rectangle, 0, left, top, width, height);
}
} // namespace detail

inline constexpr std::string_view caption = "Tarnwell";
inline constexpr Colour windowBackground = rgb(0x008080);
// The restored window's client area.
inline constexpr int clientWidth = 6975;
inline constexpr int clientHeight = 6600;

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

// In creation order: on each tab from the back to the front of its drawing
// order, so the stacking of sibling widgets is the drawing order.
inline constexpr auto controls = [] {
    using namespace detail;
    constexpr auto bold = Weight::Bold;
    constexpr auto regular = Weight::Regular;
    constexpr auto fits = LabelSize::FitsText;
    constexpr auto fixed = LabelSize::Fixed;
    return std::array{
        place("SSTab1", Kind::TabControl, window, 240, 120, 5655, 3735, standard, standard, bold,
              1),
        place("List1", Kind::ListBox, window, 240, 3960, 5655, 4155, rgb(0x808000), yellow, bold,
              4),
        button("Command2", window, 6480, 360, 1455, 375, "&Exit", 3),

        // Tab 0 "Dividers": the divider schematic, then the input column.
        label("Label1", 0, 240, 240, 285, 195, "Vin", rgb(0x00FF00), rgb(0x000000), bold, fits),
        line("Line1", 555, 360, 965, 360),
        line("Line2", 960, 360, 960, 600),
        rectangle("Shape1", 720, 600, 495, 975),
        rectangle("Shape2", 720, 2040, 495, 1095),
        line("Line3", 960, 1560, 960, 2040),
        line("Line4", 960, 3120, 960, 3360),
        line("Line5", 960, 1800, 1440, 1800),
        label("Label2", 0, 840, 3360, 360, 195, "Gnd", rgb(0x00FFFF), standard, bold, fits),
        label("Label3", 0, 1440, 1680, 405, 195, "Vout", rgb(0xFF8000), standard, bold, fits),
        label("Label4", 0, 840, 2400, 255, 195, "R1", transparent, navy, bold, fits),
        label("Label5", 0, 840, 960, 255, 255, "R2", transparent, standard, bold, fixed),
        prompt("Label6", "Text1", 2160, 480, 2325, 195),
        prompt("Label7", "Text2", 2160, 1200, 1965, 195),
        prompt("Label8", "Text3", 2160, 1920, 2205, 195),
        prompt("Label9", "Text4", 2160, 2640, 2220, 195),
        calculate(calculators[0], 4320, 3000, 975, 375, 2),
        field("Text1", 2160, 720, 1455, 285, 5),
        field("Text2", 2160, 1440, 1455, 285, 6),
        field("Text3", 2160, 2160, 1455, 285, 7),
        field("Text4", 2160, 2880, 1455, 285, 8),

        // Tab 1 "Series/Parallel".
        description("Label10", 1, 240, 480, 3765, 435,
                    "This will calculate the value of two resistors in series and there value of "
                    "the same resistors in parallel"),
        prompt("Label11", "Text5", 240, 960, 1905, 195),
        prompt("Label12", "Text6", 240, 1680, 1905, 195),
        calculate(calculators[1], 3960, 2760, 1455, 375, 9),
        field("Text5", 240, 1200, 1575, 285, 10),
        field("Text6", 240, 1920, 1575, 285, 11),

        // Tab 2 "Parallel".
        description("Label13", 2, 240, 480, 3735, 375,
                    "This calculates the value needed to be put in parallel with a known value "
                    "to achive a desired value"),
        prompt("Label14", "Text7", 240, 1080, 1680, 195),
        prompt("Label15", "Text8", 240, 1800, 1605, 195),
        label("Label16", 2, 240, 2400, 3630, 195,
              "The known vlaue must be larger then desired value", rgb(0x000000), yellow, regular,
              fits),
        field("Text7", 240, 1320, 1815, 285, 12),
        field("Text8", 240, 2040, 1815, 285, 13),
        calculate(calculators[2], 3840, 2880, 1455, 375, 14),
    };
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

} // namespace tarnwell::layout
