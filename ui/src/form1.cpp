#include "tarnwell/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "accessibility.h"
#include "controls.h"
#include "fieldedit.h"
#include "outcome.h"
#include "sheetlist.h"
#include "sheetrow.h"
#include "tabkeys.h"
#include "tarnwell/calculators.h"
#include "tarnwell/face.h"
#include "tarnwell/layout.h"

namespace tarnwell {
namespace {

using layout::Colour;
using layout::Control;
using layout::Kind;
using layout::pixels;

QString qstring(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor colour(Colour c)
{
    return QColor::fromRgb(static_cast<QRgb>(c.rgb));
}

// Gives the widget its own colours for the two roles, where the layout
// names them; a role in standard colours stays the desktop's. One palette
// per widget, set once: each setPalette propagates to the widget's children.
void setRoles(QWidget *widget, QPalette::ColorRole back, Colour b, QPalette::ColorRole text,
              Colour t)
{
    const bool ownBack = b.source == Colour::Source::Rgb;
    const bool ownText = t.source == Colour::Source::Rgb;
    if (!ownBack && !ownText) {
        return;
    }
    QPalette palette = widget->palette();
    if (ownBack) {
        palette.setColor(back, colour(b));
    }
    if (ownText) {
        palette.setColor(text, colour(t));
    }
    widget->setPalette(palette);
}

// A caption without its access-key ampersand ("C&alculate" -> "Calculate").
QString withoutAmpersand(std::string_view caption)
{
    QString text = qstring(caption);
    return text.remove(QLatin1Char('&'));
}

// The strip a line covers, see LineControl.
QRect lineStrip(const Control &c)
{
    const int x1 = pixels(c.a);
    const int y1 = pixels(c.b);
    const int x2 = pixels(c.c);
    const int y2 = pixels(c.d);
    return {std::min(x1, x2), std::min(y1, y2), std::max(std::abs(x2 - x1), 1),
            std::max(std::abs(y2 - y1), 1)};
}

// The event table: the calculate button of each tab, whose Click runs that
// tab's calculator. Command2's Click ends the program; nothing else has a
// handler.
constexpr std::array<std::string_view, calculators.size()> calculateButtons = {
    "Command1", "Command3", "Command4"};

constexpr std::array<Field, 8> allFields = {Field::Text1, Field::Text2, Field::Text3, Field::Text4,
                                            Field::Text5, Field::Text6, Field::Text7, Field::Text8};

} // namespace

Form1::Form1(std::function<void()> endProgram, QWidget *parent)
    : QWidget(parent), end_(endProgram ? std::move(endProgram) : [] { std::_Exit(EXIT_SUCCESS); }),
      core_(*this)
{
    build();
    load();
}

Form1::~Form1() = default;

void Form1::build()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qstring(layout::caption));
    // paintEvent covers the whole client area in the window colour. The
    // window's palette stays the desktop's, so every control in standard
    // colours inherits the desktop's colours and not this teal.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(pixels(layout::clientWidth), pixels(layout::clientHeight));
    // Set before any control exists, so every control inherits it.
    setFont(faceFont(false));
    detail::installAccessibility();

    std::vector<std::pair<std::string_view, QWidget *>> built;
    built.reserve(layout::controls.size());
    const auto find = [&built](std::string_view name) {
        const auto it = std::find_if(built.begin(), built.end(),
                                     [name](const auto &b) { return b.first == name; });
        return it == built.end() ? nullptr : it->second;
    };

    for (const Control &c : layout::controls) {
        QWidget *parent = c.container == layout::window ? static_cast<QWidget *>(this) : tabs_;
        Q_ASSERT(parent != nullptr); // SSTab1 comes before its members
        QWidget *widget = nullptr;
        QRect place(pixels(c.a), pixels(c.b), pixels(c.c), pixels(c.d));
        switch (c.kind) {
        case Kind::TabControl: {
            tabs_ = new detail::TabControl(this, pixels(layout::tabRowHeight));
            for (const std::string_view tab : layout::tabCaptions) {
                tabs_->tabRow()->addTab(qstring(tab));
            }
            tabs_->tabRow()->setCurrentIndex(layout::initialTab);
            tabs_->tabRow()->setFont(faceFont(c.weight == layout::Weight::Bold));
            widget = tabs_;
            break;
        }
        case Kind::ListBox: {
            list_ = new detail::SheetList(this);
            // A sunken two-pixel frame whatever the style, so the list is
            // exactly its rows plus this frame.
            list_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            list_->setItemDelegate(new detail::FixedRowDelegate(list_, layout::listRowHeight));
            list_->setUniformItemSizes(true);
            list_->setSelectionMode(QAbstractItemView::SingleSelection);
            list_->setSortingEnabled(false);
            list_->setTextElideMode(Qt::ElideNone);
            list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            list_->setAccessibleName(QStringLiteral("Result sheet"));
            setRoles(list_, QPalette::Base, c.background, QPalette::Text, c.foreground);
            // The list as laid out, before Load replaces these rows.
            new detail::SheetRow(QStringLiteral("x"), list_);
            new detail::SheetRow(QStringLiteral("x"), list_);
            widget = list_;
            break;
        }
        case Kind::PushButton: {
            auto *button = new QPushButton(qstring(c.text), parent);
            // Neither default nor cancel: Enter and Esc press nothing.
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setAccessibleName(withoutAmpersand(c.text));
            widget = button;
            break;
        }
        case Kind::TextField: {
            auto *field = new detail::FieldEdit(parent);
            // No length limit (Qt's default stops at 32767 characters).
            field->setMaxLength(std::numeric_limits<int>::max());
            field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            setRoles(field, QPalette::Base, c.background, QPalette::Text, c.foreground);
            // A field is laid out holding its own name; Load empties it.
            field->setText(qstring(c.name));
            fields_.at(static_cast<std::size_t>(c.field) - 1) = field;
            widget = field;
            break;
        }
        case Kind::Label: {
            auto *label = new QLabel(qstring(c.text), parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setAutoFillBackground(c.background.source != Colour::Source::Transparent);
            setRoles(label, QPalette::Window, c.background, QPalette::WindowText, c.foreground);
            label->setWordWrap(c.size == layout::LabelSize::Fixed);
            widget = label;
            break;
        }
        case Kind::Line:
            widget = new detail::LineControl(parent);
            place = lineStrip(c);
            break;
        case Kind::Rectangle:
            widget = new detail::RectangleControl(parent);
            break;
        }
        widget->setObjectName(qstring(c.name));
        // A control inherits the face from its parent (the window's is
        // regular, the tab control's bold) and needs a font of its own only
        // where its weight differs.
        if (const bool bold = c.weight == layout::Weight::Bold; widget->font().bold() != bold) {
            widget->setFont(faceFont(bold));
        }
        if (c.size == layout::LabelSize::FitsText) {
            // Sized to its text in the face actually used, a bold one with
            // the overhang of its last glyph's copy; the place stays.
            const int overhang = c.weight == layout::Weight::Bold ? boldOverhang() : 0;
            place.setSize(widget->sizeHint() + QSize(overhang, 0));
        }
        widget->setGeometry(place);
        if (c.container != layout::window) {
            tabs_->addMember(widget, c.container);
        }
        built.emplace_back(c.name, widget);
    }

    // Each field is named, for screen readers, by the prompt over it. The
    // buddy adds the label-for relation; the labels carry no "&", so no
    // label gains an access key.
    for (const Control &c : layout::controls) {
        if (!c.names.empty()) {
            QWidget *field = find(c.names);
            field->setAccessibleName(qstring(c.text));
            static_cast<QLabel *>(find(c.name))->setBuddy(field);
        }
    }

    // The focus order. The tab control takes the focus through its row of
    // captions; the chain itself skips hidden controls.
    std::vector<const Control *> order;
    for (const Control &c : layout::controls) {
        if (c.focus > 0) {
            order.push_back(&c);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const Control *l, const Control *r) { return l->focus < r->focus; });
    const auto focusTarget = [&](const Control *c) {
        return c->kind == Kind::TabControl ? tabs_->tabRow() : find(c->name);
    };
    for (std::size_t k = 1; k < order.size(); ++k) {
        QWidget::setTabOrder(focusTarget(order[k - 1]), focusTarget(order[k]));
    }

    for (const Calculator &c : calculators) {
        connect(
            static_cast<QPushButton *>(find(calculateButtons.at(static_cast<std::size_t>(c.tab)))),
            &QPushButton::clicked, this, [this, &c] {
                (core_.*c.run)();
                detail::announceOutcome(this, *list_, c, core_.stopped());
            });
    }
    connect(static_cast<QPushButton *>(find("Command2")), &QPushButton::clicked, this,
            [this] { endProgram(); });
    detail::TabKeys::install(this, tabs_->tabRow());

    // The first control of the focus order has the focus when the window
    // first shows.
    tabs_->tabRow()->setFocus(Qt::OtherFocusReason);
}

void Form1::load()
{
    core_.load(); // the tables, then rows 0 to 20 through setRow
    for (const Field field : allFields) {
        setFieldText(field, {});
    }
}

std::string Form1::fieldText(Field field) const
{
    return fields_.at(static_cast<std::size_t>(field) - 1)->text().toStdString();
}

void Form1::setFieldText(Field field, std::string_view text)
{
    fields_.at(static_cast<std::size_t>(field) - 1)->setText(qstring(text));
}

void Form1::setRow(int row, std::string_view text)
{
    if (row >= 0 && row < list_->count()) {
        list_->item(row)->setText(qstring(text));
    } else if (row == list_->count()) {
        new detail::SheetRow(qstring(text), list_);
    } else {
        // Like a list box refusing the index. No handler catches it.
        throw std::out_of_range("row beyond the end of List1");
    }
}

std::int16_t Form1::selectedTab() const
{
    return static_cast<std::int16_t>(tabs_->currentIndex());
}

void Form1::endProgram()
{
    end_();
}

void Form1::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour(layout::windowBackground));
}

} // namespace tarnwell
