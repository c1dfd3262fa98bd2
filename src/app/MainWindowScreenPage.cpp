// The screen connection page: its frames go through the engine, read-back values come back
// to it, and the card count it learns from a send is shared with detection.
#include "MainWindow.h"

#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "screen/ScreenConnect.h"
#include "screen/StoredImageFrames.h"
#include "screen/StoredImagePage.h"

void MainWindow::setUpScreenConnectPage()
{
    ScreenConnect *page = m_screenConnect;
    page->setDialogs(m_dialogs.get());
    connect(page, &ScreenConnect::Send, this, &MainWindow::SendCommand);
    connect(this, &MainWindow::ReadScrConnectFromHardware, page, &ScreenConnect::SlotReadScrConnectFromHardware);
    connect(this, &MainWindow::SetProdType, page, &ScreenConnect::SLOTSetProdType);
    connect(m_detector, &SystemDetector::boardCountChanged, page, &ScreenConnect::setConnectedCardCount);
    connect(page, &ScreenConnect::ResetConnectCardCount, this,
            [this, page] { m_detector->setConnectedBoardCount(page->connectedCardCount()); });
    connect(page, &ScreenConnect::SetBoxPara, this, &MainWindow::SetBoxPara);
    // The engine hands the screen values on while a configuration page is shown; this is one.
    connect(page, &ScreenConnect::pageShownChanged, this,
            [this](bool shown) { m_engine->context().configPageShown = shown; });
    page->setConnectedCardCount(m_detector->connectedBoardCount());
    page->SLOTSetProdType(m_prodType);

    // The stored-images page scales its picture to the wall this page lays out.
    if (auto *images = qobject_cast<StoredImagePage *>(m_pages.value(Page::StoredImage))) {
        images->setDialogs(m_dialogs.get());
        images->setScreenSizeSource([page] {
            ScreenLayout layout;
            QString error;
            return page->currentLayout(&layout, &error) ? StoredImageFrames::screenSize(layout) : QSize();
        });
        connect(images, &StoredImagePage::Send, this, &MainWindow::SendCommand);
    }
}
