#pragma once

// What the engine must know about the pages. The window (or krmctl) keeps it current;
// the engine reads it at the moment a decision is made and never reaches into a page.
struct EngineContext
{
    enum class LinkChoice { None, Serial, Network };

    int productType = 0;          // PROD_TYPE: 0 HDMI product, 1 BNC product
    int boardSelection = 0;       // CmbDesAddr index: 0 (or -1) all boards, N board N
    LinkChoice link = LinkChoice::Serial;
    int connectedBoardCount = 0;  // found by enumeration
    int upgradeMsPerBoard = 0;    // pause per board after a broadcast "2102" frame

    // Configuration page
    bool configSending = false;   // sends or transfers a configuration
    bool configFastSend = false;  // continues without waiting for replies
    int configTransferStep = 0;
    bool configPageShown = false;

    // Calibration page and dialogs
    bool calibUnackTransfer = false;
    bool measurementLoop = false;
    bool calibMeasuring = false;

    bool developOptShown = false;
    bool upgradeDialogOpen = false;
};
