/*
 * Checks a complex screen's free card list and orders it by port and card number, and finds a
 * repeat of a card in the list being edited.
 */
#include "ComplexScreen.h"

#include "ScreenLimits.h"
#include "ScreenLog.h"

#include <algorithm>

ScreenLayout ComplexScreen::layout(const QVector<ScreenCard> &rows, QString *error)
{
    if (error)
        error->clear();
    ScreenLayout l;
    l.kind = ScreenKind::Complex;
    // All ports are checked before any grouping, so one card outside 1..4 empties the whole
    // layout.
    for (const ScreenCard &c : rows) {
        if (!ScreenLimits::inRange(c.port, 1, 4, tr("BNC口"), error))
            return {};
    }
    for (int port = 1; port <= 4; ++port) {
        // Cards are grouped by port alone, so the sending card plays no part in the numbering
        // check.
        QVector<ScreenCard> cards;
        for (const ScreenCard &c : rows) {
            if (c.port == port)
                cards << c;
        }
        std::stable_sort(cards.begin(), cards.end(),
                         [](const ScreenCard &a, const ScreenCard &b) { return a.number < b.number; });
        for (int i = 0; i < cards.size(); ++i) {
            // Sorted numbers must equal their position: 1, 1 fails at the second card, and 1, 3
            // fails at the card numbered 3.
            if (cards[i].number != i + 1) {
                if (error)
                    *error = gapText();
                return {};
            }
            // Column and row are set to -1, as the list gives no grid position.
            cards[i].column = -1;
            cards[i].row = -1;
        }
        l.cards << cards;
    }
    return l;
}

bool ComplexScreen::contains(const QVector<ScreenCard> &rows, const ScreenCard &card, int except)
{
    for (int i = 0; i < rows.size(); ++i) {
        const ScreenCard &c = rows[i];
        if (i != except && c.sendingCard == card.sendingCard && c.port == card.port && c.number == card.number)
            return true;
    }
    return false;
}
