// The data of "3503" and "3504" read replies (the joint table the cards hold), as hex text from
// the controller and as any text: a grid is 10 bytes, entries whole six-byte runs with a known
// direction and colour; accepted entries print back to the same text and load into a grid
// that has their joints, and a grid of any size answers for its joints without overflowing.
#include <QHash>
#include <QPair>

#include "FuzzSupport.h"
#include "calibration/SeamJoints.h"
#include "protocol/FrameCodec.h"

namespace {

void check(const QString &text)
{
    QString error;
    SeamJointFrames::Grid grid{1, 2, 3, 4, 5};
    const SeamJointFrames::Grid gridBefore = grid;
    if (SeamJointFrames::parseGrid(text, &grid, &error)) {
        if (text.size() != 2 * SeamJointFrames::kGridReadBytes || grid.rows < 0 || grid.rows > 0xFFFF || grid.columns < 0
            || grid.columns > 0xFFFF || grid.entryCount < 0 || grid.entryCount > 0xFFFF)
            __builtin_trap();
        SeamJoints joints;
        joints.reset(grid.rows, grid.columns);
        for (const SeamJoint::Direction d : {SeamJoint::Row, SeamJoint::Column})
            if (joints.jointCount(d) < 0 || (joints.jointCount(d) > 0 && !joints.contains({d, joints.jointCount(d) - 1})))
                __builtin_trap();
    } else if (error.isEmpty() || !(grid == gridBefore)) {
        __builtin_trap();
    }

    const QVector<SeamJoints::Entry> before{{{SeamJoint::Column, 3}, SeamJoints::Blue, 950}};
    QVector<SeamJoints::Entry> entries = before;
    error.clear();
    if (!SeamJointFrames::parseEntries(text, &entries, &error)) {
        if (error.isEmpty() || entries != before)
            __builtin_trap();
        return;
    }
    const QVector<SeamJoints::Entry> parsed = entries.mid(1);
    if (!(entries.first() == before.first()) || parsed.size() * SeamJointFrames::kEntryBytes * 2 != text.size()
        || SeamJointFrames::entriesText(parsed) != text.toLower())
        __builtin_trap();
    // A grid big enough for every joint named: 65535 x 65535 units.
    SeamJoints joints;
    joints.reset(0xFFFF, 0xFFFF);
    if (!joints.setEntries(parsed, &error))
        __builtin_trap();
    // The last entry for a joint and colour wins; 1.000 is the default and not listed.
    QHash<QPair<int, int>, int> last;
    for (const SeamJoints::Entry &e : parsed)
        last.insert({e.joint.index * 2 + int(e.joint.direction), e.colour}, e.permille);
    for (const SeamJoints::Entry &e : parsed)
        if (joints.coefficient(e.joint, e.colour) != last.value({e.joint.index * 2 + int(e.joint.direction), e.colour}))
            __builtin_trap();
    if (joints.entries().size() > last.size())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    // As the engine hands a reply on: its bytes as lowercase hex; and as any text at all.
    check(FrameCodec::bytesToText(bytes));
    check(QString::fromLatin1(bytes));
    return 0;
}
