#pragma once

#include <QString>

// Upgrade values kept in the registry (group "Upgrade").
//  - MsPerBoard: the pause per connected board after each broadcast section frame, on top
//    of the engine's fixed 1000 ms. Default 100 ms: a board forwards a 5120-byte section
//    down the chain and writes it to flash well within that; raise it for slow chains.
//  - SystemType: 0 ends an upgrade with "2002" (the cards reset and are reconnected),
//    anything else with "2005" for systems that take that end code.
class UpgradeSettings
{
public:
    static constexpr int kDefaultMsPerBoard = 100;
    static constexpr int kMaxMsPerBoard = 60000;

    static int msPerBoard();
    static void setMsPerBoard(int ms);
    static int systemType();
    static void setSystemType(int type);
};
