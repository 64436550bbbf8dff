#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// Developer settings of the hidden developer panel. The defaults used when
// nothing is stored are set where the settings are read. The text form shows
// mockPassword: do not log it.
struct DebugSettingsModel {
    bool isEnabled = false;
    bool useMockEndpoint = false;
    QString mockIp{};
    qint64 mockPortHttp = 0;
    qint64 mockPortSocks5 = 0;
    QString mockUsername{};
    QString mockPassword{};

    TAVRINOR_RECORD(DebugSettingsModel, isEnabled, useMockEndpoint, mockIp, mockPortHttp, mockPortSocks5, mockUsername,
                    mockPassword)
};
