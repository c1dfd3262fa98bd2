#pragma once

#include <QWidget>

// The key to the topology view's colours: one swatch per adjusted colour and the selection.
class TopologyLegend : public QWidget
{
    Q_OBJECT
public:
    explicit TopologyLegend(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList texts() const;
};
