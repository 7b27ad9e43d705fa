/*
 * Answers computerName() with the host name that Qt reports.
 */
#include "platform/system/ComputerName.h"

#include <QSysInfo>

namespace sys {

QString computerName()
{
    return QSysInfo::machineHostName();
}

} // namespace sys
