// The light standard colours and the always-shown access keys.
#include "palette.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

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

// Qt's own light palette, which a desktop without a theme of its own gives
// (the colours the window is drawn in there), with every role set so that
// no style or theme fills one in.
QPalette lightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette standard = fusion->standardPalette();
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, standard.brush(g, r));
        }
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
