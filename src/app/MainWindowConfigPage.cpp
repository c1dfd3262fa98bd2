// The display configuration page: its frames go through the engine, the engine's replies and
// list outcomes come back to it, and its transfer state is what the engine must know.
#include "MainWindow.h"

#include "StatusBarDialog.h"
#include "cardconfig/DataPackageManage.h"
#include "cardconfig/FactoryTab.h"
#include "cardconfig/XSPPZForm.h"
#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "screen/ScreenConnect.h"

void MainWindow::setUpDisplayConfigPage()
{
    XSPPZForm *page = m_displayConfig;
    page->setDialogs(m_dialogs.get());
    page->setListBusyCheck([this] { return m_engine->isBusy(); });
    connect(page, &XSPPZForm::Send, this, &MainWindow::SendCommand);
    connect(this, &MainWindow::DisplayPara, page, &XSPPZForm::SlotDisplayPara);
    connect(this, &MainWindow::ProdPar, page, &XSPPZForm::SlotProdPar);
    connect(this, qOverload<QString, int>(&MainWindow::ReadFromHardware), page,
            qOverload<const QString &, int>(&XSPPZForm::ReadFromHardware));
    connect(this, qOverload<QString, QStringList>(&MainWindow::ReadFromHardware), page,
            qOverload<const QString &, const QStringList &>(&XSPPZForm::ReadFromHardware));
    // Only the page's own lists end its operations: another page's list may run before them.
    connect(m_engine, &CommandEngine::listEnded, page, [page](const ListOutcome &outcome) {
        if (!outcome.cameFrom(page) || outcome.end == ListOutcome::End::Replaced)
            return;
        if (outcome.end == ListOutcome::End::Done) {
            page->SlotListFinished();
            page->factoryTab()->transferEnded(true);
        } else {
            page->SlotListAborted(outcome.reason);
            page->factoryTab()->transferEnded(false, outcome.reason);
        }
    });
    connect(m_engine, &CommandEngine::progressChanged, page->factoryTab(), [this, page](int sent, int total) {
        if (m_engine->currentOrigin() == page)
            page->factoryTab()->showTransferProgress(sent, total);
    });
    connect(m_engine, &CommandEngine::pageStatusText, page, &XSPPZForm::setPageStatusText);
    connect(m_engine, &CommandEngine::solidifyMarked, page, &XSPPZForm::SlotSolidifyMarked);
    connect(page, &XSPPZForm::transferStateChanged, this, [this](bool sending, bool fastSend, int step) {
        EngineContext &ctx = m_engine->context();
        ctx.configSending = sending;
        ctx.configFastSend = fastSend;
        ctx.configTransferStep = step;
    });
    connect(page, &XSPPZForm::pageShownChanged, this,
            [this](bool shown) { m_engine->context().configPageShown = shown; });
    connect(page, &XSPPZForm::setTitle, this, &MainWindow::SlotSetTitle);
    connect(page, &XSPPZForm::TestCommunication, this, &MainWindow::SLOTTestCommunication);
    connect(this, &MainWindow::SetProdType, page, &XSPPZForm::SetProdType);
    connect(m_detector, &SystemDetector::boardCountChanged, page, &XSPPZForm::setConnectedCardCount);
    connect(this, &MainWindow::modeEntered, page, [page](const QString &mode) {
        if (mode == QLatin1String("factory"))
            page->SetFactoryMode();
    });
    // One receiving card is chosen from the wall the screen connection page lays out.
    page->setCardSource([this] {
        ScreenLayout layout;
        QString error;
        return m_screenConnect && m_screenConnect->currentLayout(&layout, &error) ? layout.cards : QVector<ScreenCard>();
    });
    // The page opens with what was last sent to the cards or loaded, as the user left it.
    page->restoreReceiveCard();

    // The data package page sends packages as the factory tab does, on top of this page's model.
    if (auto *packages = qobject_cast<DataPackageManage *>(m_pages.value(Page::DataPackage))) {
        packages->setDialogs(m_dialogs.get());
        packages->setModelSource([page] { return page->model(); });
        connect(packages, &DataPackageManage::Send, this, &MainWindow::SendCommand);
        connect(m_detector, &SystemDetector::boardCountChanged, packages, &DataPackageManage::setConnectedCardCount);
        connect(m_engine, &CommandEngine::progressChanged, packages, [this, packages](int sent, int total) {
            if (m_engine->currentOrigin() == packages)
                packages->showTransferProgress(sent, total);
        });
        connect(m_engine, &CommandEngine::listEnded, packages, [packages](const ListOutcome &outcome) {
            if (outcome.cameFrom(packages) && outcome.end != ListOutcome::End::Replaced)
                packages->transferEnded(outcome.end == ListOutcome::End::Done, outcome.reason);
        });
    }
}

void MainWindow::SLOTTestCommunication()
{
    // Detection waits for a running list's end (the two take turns on the link).
    m_detector->SLOTTestCommunication();
}
