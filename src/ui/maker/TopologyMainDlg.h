#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

#include "calibration/SeamJoints.h"

// Stands in for the maker's cabinet topology view: draws the wall as a grid of units (cabinets
// or light boards) and lets the operator pick the joints between them. The joints and their
// coefficients live in a SeamJoints model, apart from the drawing, so zoom and redraw keep them.
class TopologyMainDlg : public QWidget
{
    Q_OBJECT
public:
    // The zoom scale is in percent of the units' pixel size.
    static constexpr int kDefaultScale = 25;
    static constexpr int kMinScale = 5;
    static constexpr int kMaxScale = 400;

    explicit TopologyMainDlg(QWidget *parent = nullptr);

    void topologyDraw(int rows, int columns, int scale, int unitWidth, int unitHeight);
    void topologyScale(int rows, int columns, int scale, int unitWidth, int unitHeight);
    void topologyClear();
    // The caller passes its cabinet wall; the coefficient goes to the joints selected in the
    // grid drawn here (which may be light boards), in the current colour.
    void LightDarkLineAdjust(int rows, int columns, int width, int height, float coefficient);

    SeamJoints &joints() { return m_joints; }
    const SeamJoints &joints() const { return m_joints; }
    bool isDrawn() const { return m_drawn; }
    int unitWidth() const { return m_unitWidth; }
    int unitHeight() const { return m_unitHeight; }
    int scale() const { return m_scale; }

    // SeamJoints::Red .. White: the colour the coefficient goes to.
    void setAdjustColour(int colour) { m_colour = colour; }
    int adjustColour() const { return m_colour; }
    // Select (true) or cancel-select mode for clicks.
    void setSelectMode(bool select) { m_selectMode = select; }
    // A click on a row joint takes its whole row boundary, a click on a column joint its column boundary.
    void setRowDirection(bool on) { m_rowLine = on; }
    void setColumnDirection(bool on) { m_columnLine = on; }
    void setShowNumbers(bool on);
    // Clicks pick joints only when on (the whole-wall way selects them all instead).
    void setInteractive(bool on) { m_interactive = on; }
    void selectAll();

    // Where a joint is drawn, in widget coordinates; empty for a joint outside the grid.
    QRect jointRect(const SeamJoint &joint) const;
    // The joint under a point, or false.
    bool jointAt(const QPoint &pos, SeamJoint *joint) const;
    // The preview colour of an adjusted colour (SeamJoints::Red .. White).
    static QColor previewColour(int colour);
    // A selected joint's fill (not adjusted) or frame (adjusted).
    static QColor selectedColour() { return QColor(255, 200, 0); }
    // Which colour a joint is shown in: White when red, green and blue carry the same
    // coefficient, else the first colour off 1.000; -1 for a joint at 1.000 throughout.
    int markColour(const SeamJoint &joint) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void place(int rows, int columns, int scale, int unitWidth, int unitHeight);
    int cellWidth() const;
    int cellHeight() const;
    int band() const;
    QRect unitRect(int row, int column) const;
    void paintJoint(QPainter &p, const SeamJoint &joint, int labelWidth, int labelHeight);

    SeamJoints m_joints;
    bool m_drawn = false;
    int m_scale = kDefaultScale;
    int m_unitWidth = 0;
    int m_unitHeight = 0;
    int m_colour = SeamJoints::White;
    bool m_selectMode = true;
    bool m_rowLine = false;
    bool m_columnLine = false;
    bool m_showNumbers = false;
    bool m_interactive = true;
};
