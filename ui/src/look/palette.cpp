// The light standard colours and the always-shown access keys.
#include "look/palette.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

#include <array>
#include <memory>

namespace tarnwell::detail {
namespace {

// The application's own style, with access keys always underlined. Qt's
// own styles honour the hint and the palette; a style of its own kind
// (Adwaita) tracks Alt itself and paints buttons in colours of its own (dark
// ones in Adwaita-Dark), so there a push button is drawn by Qt's Fusion, in
// the palette's colours.
class DesignStyle final : public QProxyStyle {
  public:
    explicit DesignStyle(QStyle *style) : QProxyStyle(style)
    {
        const QString name = style->name();
        if (name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0) {
            buttons_.reset(QStyleFactory::create(QStringLiteral("Fusion")));
        }
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        return hint == SH_UnderlineShortcut
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (buttons_ != nullptr && (element == CE_PushButton || element == CE_PushButtonBevel ||
                                    element == CE_PushButtonLabel)) {
            buttons_->drawControl(element, option, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

  private:
    std::unique_ptr<QStyle> buttons_;
};

// Qt's own light palette (Fusion's), which a desktop without a theme of its
// own gives: the colours the window is drawn in there. Written out, since
// Fusion itself turns dark on a dark desktop. Each role in the active and
// inactive groups, then the disabled one.
struct Role {
    QPalette::ColorRole role;
    QRgb normal;
    QRgb disabled;
};
constexpr std::array lightRoles = {
    Role{QPalette::WindowText, 0xff000000, 0xffbebebe},
    Role{QPalette::Button, 0xffefefef, 0xffefefef},
    Role{QPalette::Light, 0xffffffff, 0xffffffff},
    Role{QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    Role{QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    Role{QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    Role{QPalette::Text, 0xff000000, 0xffbebebe},
    Role{QPalette::BrightText, 0xffffffff, 0xffffffff},
    Role{QPalette::ButtonText, 0xff000000, 0xffbebebe},
    Role{QPalette::Base, 0xffffffff, 0xffefefef},
    Role{QPalette::Window, 0xffefefef, 0xffefefef},
    Role{QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    Role{QPalette::Highlight, 0xff308cc6, 0xff919191},
    Role{QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    Role{QPalette::Link, 0xff0000ff, 0xff0000ff},
    Role{QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    Role{QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    Role{QPalette::NoRole, 0xff000000, 0xff000000},
    Role{QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    Role{QPalette::ToolTipText, 0xff000000, 0xff000000},
    Role{QPalette::PlaceholderText, 0x80000000, 0x80000000},
};
static_assert(lightRoles.size() == QPalette::NColorRoles);

// Every role set, so that no style or theme fills one in.
QPalette lightPalette()
{
    QPalette palette;
    for (const Role &r : lightRoles) {
        const QColor normal = QColor::fromRgba(r.normal);
        palette.setColor(QPalette::Active, r.role, normal);
        palette.setColor(QPalette::Inactive, r.role, normal);
        palette.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
    }
    return palette;
}

} // namespace

void keepDesignLook()
{
    if (dynamic_cast<DesignStyle *>(QApplication::style()) == nullptr) {
        // The proxy takes the style it wraps.
        QApplication::setStyle(new DesignStyle(QApplication::style()));
    }
    QApplication::setPalette(lightPalette());
}

} // namespace tarnwell::detail
