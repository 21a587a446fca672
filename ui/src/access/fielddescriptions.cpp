#include "access/fielddescriptions.h"
#include "qstring.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <array>
#include <string_view>

namespace tarnwell::detail {
namespace {

struct Description {
    std::string_view field;
    std::string_view words;                   // said first, may be empty
    std::array<std::string_view, 5> labels{}; // then the texts of these labels
};

// The two fields of Series/Parallel share their prompt; the schematic is
// read top to bottom, as it is drawn.
constexpr std::array<Description, 4> descriptions = {{
    {"Text1", "the divider from the top", {"Label1", "Label5", "Label3", "Label4", "Label2"}},
    {"Text5", "first resistor", {"Label10"}},
    {"Text6", "second resistor"},
    {"Text7", "", {"Label13", "Label16"}},
}};

} // namespace

QString fieldDescription(const QWidget &field)
{
    const QString name = field.objectName();
    for (const Description &d : descriptions) {
        if (qstring(d.field) != name) {
            continue;
        }
        QStringList parts;
        if (!d.words.empty()) {
            parts << qstring(d.words);
        }
        for (const std::string_view label : d.labels) {
            if (label.empty()) {
                break;
            }
            if (const auto *l = field.window()->findChild<QLabel *>(qstring(label))) {
                parts << l->text();
            }
        }
        return parts.join(QStringLiteral(". "));
    }
    return {};
}

} // namespace tarnwell::detail
