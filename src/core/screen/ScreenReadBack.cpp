/*
 * Collects the replies of a screen-connection read into copies of the page's simple and standard
 * screens. start must run first: it sets the expected card count, copies the page values and
 * empties the per-card lists. Each apply call dispatches on the command code and reports an
 * Outcome saying what changed. Per-card codes are queued by card address until all four lists hold
 * the card count. complete then turns each card's X and Y into a cell of the standard grid, in
 * card-number order.
 */
#include "ScreenReadBack.h"

#include "ScreenLog.h"

#include <algorithm>

void ScreenReadBack::start(int cardCount, const SimpleScreen &simple, const StandardScreen &standard)
{
    m_cardCount = cardCount;
    m_simple = simple;
    m_standard = standard;
    // Replies left over from an earlier read would otherwise count towards this read's totals.
    for (auto &list : m_values)
        list.clear();
}

ScreenReadBack::Outcome ScreenReadBack::apply(int desAddr, const QString &code, int data)
{
    Outcome out;
    // Stores the value and sets the outcome together. Ignored is overwritten, so every handled
    // code reports what it touched.
    const auto set = [&out](auto &field, qint64 value, Effect effect) {
        field = value;
        out.effect = effect;
    };
    // Only 0 and 1 are accepted as a screen type. Any other value leaves m_screenType as it was
    // and produces a warning instead.
    if (code == QLatin1String("0001")) {
        if (data == 0 || data == 1) {
            m_screenType = data;
            out.effect = Effect::ScreenType;
        } else {
            out.effect = Effect::Warning;
            out.warning = screenTypeRangeText();
        }
    } else if (code == QLatin1String("0101")) {
        set(m_simple.startX, data, Effect::Simple);
    } else if (code == QLatin1String("0201")) {
        set(m_simple.startY, data, Effect::Simple);
    } else if (code == QLatin1String("0701")) {
        set(m_simple.cardWidth, data, Effect::Simple);
    } else if (code == QLatin1String("0601")) {
        set(m_simple.cardHeight, data, Effect::Simple);
    } else if (code == QLatin1String("0401")) {
        m_simple.columns = data;
        out.effect = Effect::Simple;
    } else if (code == QLatin1String("0501")) {
        m_simple.rows = data;
        out.effect = Effect::Simple;
    } else if (code == QLatin1String("0a01")) {
        // Only 0..7 is accepted for the pattern. A value outside leaves the copied pattern
        // unchanged and produces a warning.
        if (data >= 0 && data < 8) {
            m_simple.pattern = data;
            out.effect = Effect::Simple;
        } else {
            out.effect = Effect::Warning;
            out.warning = patternRangeText();
        }
    } else if (code == QLatin1String("1701")) {
        set(m_standard.startX, data, Effect::Standard);
    } else if (code == QLatin1String("1801")) {
        set(m_standard.startY, data, Effect::Standard);
    } else if (code == QLatin1String("2801")) {
        set(m_standard.cardWidth, data, Effect::Standard);
    } else if (code == QLatin1String("2701")) {
        set(m_standard.cardHeight, data, Effect::Standard);
    } else if (code == QLatin1String("2201") || code == QLatin1String("2301")) {
        (code == QLatin1String("2201") ? m_standard.columns : m_standard.rows) = data;
        // New columns or rows can leave earlier clicked cells outside the grid. Every output's
        // cell list is therefore emptied, and GridRebuilt tells the caller the selection is gone.
        for (auto &cells : m_standard.cells)
            cells.clear();
        out.effect = Effect::GridRebuilt;
    } else if (code == QLatin1String("2401")) {
        // Only the value 1 turns hide-line on; any other value turns it off.
        m_standard.hideLine = data == 1;
        out.effect = Effect::Standard;
    } else {
        // A code's position in this list selects the per-card list, following the X, Y, width,
        // height order of m_values.
        static const QStringList kCardCodes{QStringLiteral("3801"), QStringLiteral("3901"), QStringLiteral("3201"),
                                            QStringLiteral("3301")};
        const int list = kCardCodes.indexOf(code);
        // An unknown code changes nothing and returns the default outcome, Ignored.
        if (list < 0)
            return out;
        // Entries are appended without looking for an existing address. A repeated reply therefore
        // counts again and fills its list sooner.
        m_values[list] << qMakePair(desAddr, data);
        out.effect = Effect::CardValue;
        // Completion needs every list to hold exactly m_cardCount entries, so a card count of 0
        // never completes. For example, with 2 cards the eighth per-card reply triggers complete,
        // and its outcome replaces CardValue.
        if (m_cardCount > 0
            && std::all_of(std::begin(m_values), std::end(m_values),
                           [this](const QVector<QPair<int, int>> &v) { return v.size() == m_cardCount; }))
            out = complete();
    }
    return out;
}

ScreenReadBack::Outcome ScreenReadBack::complete()
{
    Outcome out;
    out.effect = Effect::CellsComplete;
    // Returns the first entry whose address equals the card number. It gives false when that card
    // never replied.
    const auto valueOf = [](const QVector<QPair<int, int>> &list, int number, int *value) {
        for (const auto &entry : list) {
            if (entry.first == number) {
                *value = entry.second;
                return true;
            }
        }
        return false;
    };
    // Cards are looked up by address 1..m_cardCount. Only the X and Y lists decide a cell; the
    // width and height lists are collected but not read here.
    for (int n = 1; n <= m_cardCount; ++n) {
        int x = 0;
        int y = 0;
        // A card with no X or no Y reply gets (-1, -1), and so takes the same refusal path as a
        // position outside the grid.
        const QPoint cell = valueOf(m_values[0], n, &x) && valueOf(m_values[1], n, &y) ? m_standard.cellAt(x, y)
                                                                                     : QPoint(-1, -1);
        // A card the grid cannot hold would be selected somewhere else; the whole read is refused.
        if (cell.x() < 0) {
            out.effect = Effect::Warning;
            out.warning = cardPositionText(n);
            // The cells already gathered are dropped, so a refused read selects nothing at all.
            out.cells.clear();
            break;
        }
        out.cells << cell;
    }
    qCDebug(lcScreen).noquote() << "屏体连接读回单元格：" << out.cells;
    // The lists are emptied on success and on refusal alike, while the card count is kept. Further
    // replies therefore start a fresh collection of the same size.
    for (auto &list : m_values)
        list.clear();
    return out;
}
