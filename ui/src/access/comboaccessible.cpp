/*
 * Lets a closed combo box answer text queries with its current choice, read anew on each call. The
 * class hands itself out as the text interface and leaves other interface types to the class it
 * extends. Nothing can be selected, and the whole text is a single run.
 */
#include "access/comboaccessible.h"

#include <QComboBox>

#include <algorithm>

namespace tarnwell::detail {

ComboAccessible::ComboAccessible(QComboBox *box) : WrappedAccessible(box) {}

void *ComboAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface *>(this);
    }
    return WrappedAccessible::interface_cast(type);
}

QString ComboAccessible::shown() const
{
    return static_cast<const QComboBox *>(object())->currentText();
}

void ComboAccessible::selection(int /*selectionIndex*/, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ComboAccessible::text(int startOffset, int endOffset) const
{
    const QString all = shown();
    // The start is clamped first, so the end's lower bound never passes its upper one: on "Mode",
    // 1 to -1 gives "ode" and 3 to 1 gives nothing.
    const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    const int end = endOffset < 0 ? static_cast<int>(all.size())
                                  : std::clamp(endOffset, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
}

int ComboAccessible::characterCount() const
{
    return static_cast<int>(shown().size());
}

QString ComboAccessible::attributes(int /*offset*/, int *startOffset, int *endOffset) const
{
    // One run over the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace tarnwell::detail
