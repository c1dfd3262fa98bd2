// Lists from the pages to the engine, and each list's outcome back to the page that sent it.
#include "MainWindow.h"

#include "engine/CommandEngine.h"

void MainWindow::SendCommand(const QStringList &list)
{
    m_engine->submit(list, listOptionsFor(sender()));
}

void MainWindow::nextSendStreams(const QString &stream)
{
    QObject *from = sender();
    if (!from)
        return;
    if (!m_nextStream.contains(from))
        connect(from, &QObject::destroyed, this, [this, from] { m_nextStream.remove(from); });
    // Streams of different senders never replace each other.
    m_nextStream.insert(from, QString::number(quintptr(from), 16) + QLatin1Char('/') + stream);
}

ListOptions MainWindow::listOptionsFor(QObject *from)
{
    ListOptions options;
    options.origin = from;
    options.stream = m_nextStream.take(from);
    // Named as the user knows it: the page's title, or the title of the window it sits in.
    for (QObject *o = from; o; o = o->parent()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
            if (it.value() == w) {
                options.operation = pageTitle(it.key());
                return options;
            }
        }
        if (w->isWindow() && w != this && !w->windowTitle().isEmpty()) {
            options.operation = w->windowTitle();
            return options;
        }
    }
    return options;
}

void MainWindow::setUpListOutcomes()
{
    // A page (or dialog) that wants to know how its lists ended has the slot listEnded(ListOutcome).
    connect(m_engine, &CommandEngine::listEnded, this, [](const ListOutcome &outcome) {
        QObject *origin = outcome.origin;
        if (!origin || origin->metaObject()->indexOfSlot("listEnded(ListOutcome)") < 0)
            return;
        QMetaObject::invokeMethod(origin, "listEnded", Qt::DirectConnection, Q_ARG(ListOutcome, outcome));
    });
}
