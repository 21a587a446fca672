#pragma once

// The window's text field: a QLineEdit whose caret can be seen on any
// background and into which Alt never types.

#include <QBasicTimer>
#include <QImage>
#include <QLineEdit>

#include "controls/quietlineedit.h"

class QKeyEvent;

namespace tarnwell::detail {

// Qt draws the caret by inverting the pixels under it, which on the fields'
// grey (#808080) gives #7F7F7F: no caret to be seen. This field draws its own
// caret in its text colour, blinking at the desktop's cursor flash time, and
// has Qt's shrink to nothing (a style whose text cursor is zero pixels wide).
// A pixel of the background on either side keeps the caret apart from the
// letters beside it, whatever the face and scale. A blink costs the same
// however long the text, at every scale: the caret's place is measured once
// per change, a blink repaints from Qt's drawing of the caret's strip after
// the last change, Qt's own caret is hidden and its blinking held, and the
// text reads left to right (Qt would read it whole for its direction).
//
// Alt with a character that no shown button takes as its access key reaches
// the field as a key press with that character; a plain QLineEdit inserts it
// ("5" becomes "c5"). This field swallows it. AltGr, the third level of a
// layout, still types: on X11 and Wayland it arrives without the Alt
// modifier (or with Qt::GroupSwitchModifier), on Windows as Ctrl+Alt.
class FieldEdit final : public QuietLineEdit {
    Q_OBJECT
    Q_PROPERTY(int caretMeasures READ caretMeasures)
    Q_PROPERTY(int textPaints READ textPaints)
    Q_PROPERTY(int caretBoxMeasures READ caretBoxMeasures)
  public:
    explicit FieldEdit(QWidget *parent);

    // Whether the key press is Alt with a character, which must not type.
    [[nodiscard]] static bool typesWithAlt(const QKeyEvent &event);

    // How often the caret's place has been measured in the text: at most
    // once for each change of the text or of the caret's place, never for a
    // blink or a repaint (a measure lays out the whole text).
    [[nodiscard]] int caretMeasures() const { return measures_; }
    // How often Qt has drawn the field's text, which it lays out and draws
    // whole for any repaint, however small: never for a blink.
    [[nodiscard]] int textPaints() const { return textPaints_; }
    // How often the field has asked Qt where its caret stands, a walk over
    // the text up to it: after a change, never for a blink.
    [[nodiscard]] int caretBoxMeasures() const { return boxMeasures_; }

    // The caret's rectangle is the one measured after the last change.
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    [[nodiscard]] bool editedHugely(const QKeyEvent &event);
    void replaceUnrecorded(const QString &inserted);
    void countEdit(const QString &now);
    void forgetHistory();
    void fitTextArea();
    void keepToolkitCaretQuiet();
    void hideToolkitCaret();
    [[nodiscard]] bool isToolkitBlink(int timerId) const;
    [[nodiscard]] QRect caretBox() const;
    [[nodiscard]] QRectF caretRect();
    [[nodiscard]] bool paintFromStrip(const QPaintEvent &event);
    void drawStrip();
    [[nodiscard]] QRect stripArea();
    void drawCaret();
    void showCaret(); // shown at once, then blinking anew, as after each key
    void hideCaret();

    QBasicTimer blink_;
    bool caretOn_ = false;
    // Where the caret stands beyond the whole pixel of Qt's cursor
    // rectangle, measured when first needed after a change.
    qreal caretFraction_ = 0;
    bool caretMeasured_ = false;
    int measures_ = 0;
    // What Qt draws under the caret, without it: a blink repaints the caret
    // from this. Drawn anew after any change (generation_ counts them).
    QImage strip_;
    QRect stripRect_;
    quint64 generation_ = 0;
    quint64 stripGeneration_ = 0;
    bool drawingStrip_ = false;
    int textPaints_ = 0;
    // Qt's cursor rectangle as of generation boxGeneration_.
    mutable QRect box_;
    mutable quint64 boxGeneration_ = 0;
    mutable bool boxKnown_ = false;
    mutable int boxMeasures_ = 0;
    QObject *lineControl_ = nullptr; // Qt's line control, whose blink is held
    // Characters added and removed since the undo history was last cleared,
    // the text's length and the selection's before the next change.
    qsizetype recorded_ = 0;
    qsizetype length_ = 0;
    qsizetype selected_ = 0;
    bool forgetQueued_ = false;
};

} // namespace tarnwell::detail
