#pragma once

// The look of Form1 as data: every control with its place in twips, its text,
// colours, weight and focus place. Form1 builds its widgets from this table in
// one loop; nothing else in the program creates, moves or sizes a control.

#include <array>
#include <cstdint>
#include <string_view>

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

struct Control {
    std::string_view name;
    Kind kind;
    int container;
    // Left, Top, Width, Height; a line keeps X1, Y1, X2, Y2 here instead.
    int a, b, c, d;
    std::string_view text;
    Colour background;
    Colour foreground;
    Weight weight;
    LabelSize size;
    int focus;              // place in the focus order from 1; 0 takes no focus
    std::string_view names; // prompt labels: the field they stand over
};

namespace detail {
constexpr Control place(std::string_view name, Kind kind, int container, int left, int top,
                        int width, int height, std::string_view text, Colour background,
                        Colour foreground, Weight weight, int focus)
{
    return {name,       kind,   container,       left,  top, width, height, text, background,
            foreground, weight, LabelSize::None, focus, {}};
}
constexpr Control label(std::string_view name, int container, int left, int top, int width,
                        int height, std::string_view text, Colour background, Colour foreground,
                        Weight weight, LabelSize size, std::string_view names = {})
{
    return {name, Kind::Label, container,  left,   top,  width, height,
            text, background,  foreground, weight, size, 0,     names};
}
// The lines and rectangles are the divider schematic, which is on tab 0.
constexpr Control line(std::string_view name, int x1, int y1, int x2, int y2)
{
    return {name,
            Kind::Line,
            0,
            x1,
            y1,
            x2,
            y2,
            {},
            standard,
            standard,
            Weight::Regular,
            LabelSize::None,
            0,
            {}};
}
constexpr Control rectangle(std::string_view name, int left, int top, int width, int height)
{
    return {name,
            Kind::Rectangle,
            0,
            left,
            top,
            width,
            height,
            {},
            standard,
            standard,
            Weight::Regular,
            LabelSize::None,
            0,
            {}};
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
    constexpr Colour navy = rgb(0x000080);
    constexpr Colour yellow = rgb(0xFFFF00);
    constexpr Colour grey = rgb(0x808080);
    constexpr auto bold = Weight::Bold;
    constexpr auto regular = Weight::Regular;
    constexpr auto fits = LabelSize::FitsText;
    constexpr auto fixed = LabelSize::Fixed;
    return std::array{
        place("SSTab1", Kind::TabControl, window, 240, 120, 5655, 3735, {}, standard, standard,
              bold, 1),
        place("List1", Kind::ListBox, window, 240, 3960, 5655, 4155, {}, rgb(0x808000), yellow,
              bold, 4),
        place("Command2", Kind::PushButton, window, 6480, 360, 1455, 375, "&Exit", standard,
              standard, regular, 3),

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
        label("Label6", 0, 2160, 480, 2325, 195, "Enter desired load R1 + R2", navy, yellow, bold,
              fits, "Text1"),
        label("Label7", 0, 2160, 1200, 1965, 195, "Enter input voltage Vin", navy, yellow, bold,
              fits, "Text2"),
        label("Label8", 0, 2160, 1920, 2205, 195, "Enter output voltage Vout", navy, yellow, bold,
              fits, "Text3"),
        label("Label9", 0, 2160, 2640, 2220, 195, "Enter load current at Vout", navy, yellow, bold,
              fits, "Text4"),
        place("Command1", Kind::PushButton, 0, 4320, 3000, 975, 375, "C&alculate", standard,
              standard, regular, 2),
        place("Text1", Kind::TextField, 0, 2160, 720, 1455, 285, {}, grey, yellow, bold, 5),
        place("Text2", Kind::TextField, 0, 2160, 1440, 1455, 285, {}, grey, yellow, bold, 6),
        place("Text3", Kind::TextField, 0, 2160, 2160, 1455, 285, {}, grey, yellow, bold, 7),
        place("Text4", Kind::TextField, 0, 2160, 2880, 1455, 285, {}, grey, yellow, bold, 8),

        // Tab 1 "Series/Parallel".
        label("Label10", 1, 240, 480, 3765, 435,
              "This will calculate the value of two resistors in series and there value of the "
              "same resistors in parallel",
              standard, standard, regular, fixed),
        label("Label11", 1, 240, 960, 1905, 195, "Enter a Resistor value", navy, yellow, bold, fits,
              "Text5"),
        label("Label12", 1, 240, 1680, 1905, 195, "Enter a Resistor value", navy, yellow, bold,
              fits, "Text6"),
        place("Command3", Kind::PushButton, 1, 3960, 2760, 1455, 375, "&Calculate", standard,
              standard, regular, 9),
        place("Text5", Kind::TextField, 1, 240, 1200, 1575, 285, {}, grey, yellow, bold, 10),
        place("Text6", Kind::TextField, 1, 240, 1920, 1575, 285, {}, grey, yellow, bold, 11),

        // Tab 2 "Parallel".
        label("Label13", 2, 240, 480, 3735, 375,
              "This calculates the value needed to be put in parallel with a known value to "
              "achive a desired value",
              standard, standard, regular, fixed),
        label("Label14", 2, 240, 1080, 1680, 195, "Enter desired Value", navy, yellow, bold, fits,
              "Text7"),
        label("Label15", 2, 240, 1800, 1605, 195, "Enter known value", navy, yellow, bold, fits,
              "Text8"),
        label("Label16", 2, 240, 2400, 3630, 195,
              "The known vlaue must be larger then desired value", rgb(0x000000), yellow, regular,
              fits),
        place("Text7", Kind::TextField, 2, 240, 1320, 1815, 285, {}, grey, yellow, bold, 12),
        place("Text8", Kind::TextField, 2, 240, 2040, 1815, 285, {}, grey, yellow, bold, 13),
        place("Command4", Kind::PushButton, 2, 3840, 2880, 1455, 375, "Cal&culate", standard,
              standard, regular, 14),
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

} // namespace tarnwell::layout
