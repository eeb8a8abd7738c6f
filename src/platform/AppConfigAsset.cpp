/*
 * Keeps one process-wide configuration record, built on first use and overwritten in place, so
 * references stay valid.
 */
#include "platform/AppConfigAsset.h"

namespace Tolvern {

namespace {
AppConfigAsset& Loaded() {
    static AppConfigAsset record;
    return record;
}
}  // namespace

AppConfigAsset& AppConfigAsset::Instance() { return Loaded(); }

void AppConfigAsset::SetInstance(const AppConfigAsset& record) { Loaded() = record; }

}  // namespace Tolvern
