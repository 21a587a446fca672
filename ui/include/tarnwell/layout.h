#pragma once

// The look of Form1 as data: every control with its place in twips, its text,
// colours, weight and focus place. Form1 builds its widgets from this table in
// one loop; nothing else in the program creates, moves or sizes a control.

#include <array>
#include <cstdint>
#include <string_view>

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

// Where a control stands: on the window, or on tab 0, 1 or 2 of SSTab1.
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
// An input field: yellow bold text on grey.
constexpr Control field(std::string_view name, Field field, int container, int left, int top,
                        int width, int height, int focus)
{
    Control c = place(name, Kind::TextField, container, left, top, width, height, grey, yellow,
                      Weight::Bold, focus);
    c.field = field;
    return c;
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
// The prompt over a field: yellow bold on navy, sized to its text.
constexpr Control prompt(std::string_view name, int container, int left, int top, int width,
                         int height, std::string_view text, std::string_view field)
{
    Control c = label(name, container, left, top, width, height, text, navy, yellow, Weight::Bold,
                      LabelSize::FitsText);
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

inline constexpr std::array<std::string_view, 3> tabCaptions = {"Dividers", "Series/Parallel",
                                                                "Parallel"};
inline constexpr int initialTab = 2;
// 520 hundredths of a millimetre.
inline constexpr int tabRowHeight = 295;

// List1 shows 21 rows of 13 pixels inside its frame.
inline constexpr int listRowHeight = 13;

// In creation order: on each tab from the back to the front of its drawing
// order, so the stacking of sibling widgets is the drawing order.
inline constexpr auto controls = [] {
    using namespace detail;
    using F = Field;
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
        prompt("Label6", 0, 2160, 480, 2325, 195, "Enter desired load R1 + R2", "Text1"),
        prompt("Label7", 0, 2160, 1200, 1965, 195, "Enter input voltage Vin", "Text2"),
        prompt("Label8", 0, 2160, 1920, 2205, 195, "Enter output voltage Vout", "Text3"),
        prompt("Label9", 0, 2160, 2640, 2220, 195, "Enter load current at Vout", "Text4"),
        button("Command1", 0, 4320, 3000, 975, 375, "C&alculate", 2),
        field("Text1", F::Text1, 0, 2160, 720, 1455, 285, 5),
        field("Text2", F::Text2, 0, 2160, 1440, 1455, 285, 6),
        field("Text3", F::Text3, 0, 2160, 2160, 1455, 285, 7),
        field("Text4", F::Text4, 0, 2160, 2880, 1455, 285, 8),

        // Tab 1 "Series/Parallel".
        description("Label10", 1, 240, 480, 3765, 435,
                    "This will calculate the value of two resistors in series and there value of "
                    "the same resistors in parallel"),
        prompt("Label11", 1, 240, 960, 1905, 195, "Enter a Resistor value", "Text5"),
        prompt("Label12", 1, 240, 1680, 1905, 195, "Enter a Resistor value", "Text6"),
        button("Command3", 1, 3960, 2760, 1455, 375, "&Calculate", 9),
        field("Text5", F::Text5, 1, 240, 1200, 1575, 285, 10),
        field("Text6", F::Text6, 1, 240, 1920, 1575, 285, 11),

        // Tab 2 "Parallel".
        description("Label13", 2, 240, 480, 3735, 375,
                    "This calculates the value needed to be put in parallel with a known value "
                    "to achive a desired value"),
        prompt("Label14", 2, 240, 1080, 1680, 195, "Enter desired Value", "Text7"),
        prompt("Label15", 2, 240, 1800, 1605, 195, "Enter known value", "Text8"),
        label("Label16", 2, 240, 2400, 3630, 195,
              "The known vlaue must be larger then desired value", rgb(0x000000), yellow, regular,
              fits),
        field("Text7", F::Text7, 2, 240, 1320, 1815, 285, 12),
        field("Text8", F::Text8, 2, 240, 2040, 1815, 285, 13),
        button("Command4", 2, 3840, 2880, 1455, 375, "Cal&culate", 14),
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

// Each field is named after the field the core reads through it, and every
// one of the eight stands in the table once.
static_assert([] {
    int seen = 0;
    for (const Control &c : controls) {
        if (c.kind == Kind::TextField) {
            const int number = static_cast<int>(c.field);
            if (number < 1 || number > 8 || c.name.size() != 5 || c.name.substr(0, 4) != "Text" ||
                c.name[4] - '0' != number || (seen & (1 << number)) != 0) {
                return false;
            }
            seen |= 1 << number;
        }
    }
    return seen == 0x1FE;
}());

} // namespace tarnwell::layout
