#pragma once

#include <QString>
#include <QStringList>

// Register values of the driver-IC extended editors. The editors own these values; until they
// exist the page sends and saves the initial values below, all kept here in one place.
// Every register is a 16-bit value held as four hex digits, high byte first ("872B").
struct DriverRegisters
{
    static constexpr int kChannelRegs = 9;         // Red, Green, Blue x Reg1..Reg3
    static constexpr int kMbi5353Universal = 3;
    static constexpr int kMbi5353Regs = 12;        // the 24-byte "8300" block
    static constexpr int kMbi5359Regs = 27;        // Global1..3 x Reg1..3, then Red1..Blue2 x Reg1..3
    static constexpr int kIcnd2065Groups = 47;     // per colour; three colours make the 282-byte block
    static constexpr int kIcnd2065BlockChars = 0x011a * 2;

    QStringList mbi5153;          // RedReg1, GreenReg1, BlueReg1, RedReg2, ... BlueReg3
    QStringList mbi5252;          // same layout
    QStringList mbi5353Universal; // UniversalReg1..3
    QStringList mbi5353;          // RedReg1 ... BlueReg3
    QStringList mbi5359;          // 27 registers, in the file's key order
    QString mbi5353Extra = QStringLiteral("0000"); // the two bytes of frame "1d04"
    int lowGrayCompA = 0;         // low-gray compensation 1 and 2 of the MBI5353 editor
    int lowGrayCompB = 0;
    QStringList icndRed;          // ICND2065 register groups, 47 (or more) per colour
    QStringList icndGreen;
    QStringList icndBlue;

    DriverRegisters();

    // The MBI5353 block: universal 1..3, then R1 G1 B1 R2 G2 B2 R3 G3 B3, 48 hex digits.
    QString mbi5353Block() const;
    // Takes a read-back "8300" value; false (nothing changed) unless it is 48 hex digits.
    bool setMbi5353Block(const QString &hex);

    // The ICND2065 block: for each group, its red, green and blue register (the chip takes
    // one group of three channels at a time). 564 hex digits.
    QString icnd2065Block() const;
    bool setIcnd2065Block(const QString &hex);

    bool operator==(const DriverRegisters &o) const;
    bool operator!=(const DriverRegisters &o) const { return !(*this == o); }

    static bool isRegisterText(const QString &text);
};
