/*
 * Builds a page with the given title as a large heading, a fixed "not yet available" note, and a
 * stretch that keeps both at the top.
 */
#include "PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString &title, QWidget *parent) : QWidget(parent), m_title(title)
{
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("labelPlaceholderTitle"));
    QFont f = heading->font();
    // The heading is six points larger than the default label font.
    f.setPointSize(f.pointSize() + 6);
    heading->setFont(f);
    auto *note = new QLabel(tr("此功能尚未包含在当前版本中。"), this);
    note->setObjectName(QStringLiteral("labelPlaceholderNote"));
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addStretch(1);
}
