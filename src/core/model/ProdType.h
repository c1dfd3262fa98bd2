#pragma once

#include <QMetaType>

// The product family of the connected controller: it decides which frames wait for a reply
// and which screen-connection entries exist.
enum PROD_TYPE { PROD_TYPE_HDMI = 0, PROD_TYPE_BNC = 1 };
Q_DECLARE_METATYPE(PROD_TYPE)
