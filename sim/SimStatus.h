#pragma once

#include <QtGlobal>

// Reply status values the simulator uses (the ACK list, by value).
namespace SimStatus {
constexpr quint8 kSucceed = 0;
constexpr quint8 kVerifyError = 2;
constexpr quint8 kDataLenError = 5;
constexpr quint8 kMcuSoftwareOversize = 8;
constexpr quint8 kFpgaSoftwareOversize = 9;
constexpr quint8 kSoftwareSizeErr = 10;
constexpr quint8 kNextLevelTimeOut = 13;
constexpr quint8 kParameterErr = 17;
constexpr quint8 kUpdataPackageError = 22;
} // namespace SimStatus
