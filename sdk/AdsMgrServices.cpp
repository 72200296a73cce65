// Analytics, payment, notices and the SDK's pass-through utilities.

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "sdk/AdsMgr.h"

// Rows are searched in table order and the first match wins, so a second row with the same type is
// never reached. A type without a row sends nothing and logs nothing.
void AdsMgr::ReportAnalyticsEvent(AnalyticsDataType type, const std::string& desc) {
    for (const AnalyticsDataItem& item : analyticsDataItems) {
        if (item.type != type) continue;
        if (engine::Bridge* bridge = activityBridge())
            bridge->call(ao, "tdEvent", {item.evtId, desc});
        // Ends the search even when there was no bridge to call.
        return;
    }
}

void AdsMgr::ReportAnalyticsEvent(AnalyticsDataType type) { ReportAnalyticsEvent(type, "1:1"); }

void AdsMgr::ShowPay(const std::string& productName, const std::string& productDesc, int amount,
                     int param) {
    engine::Bridge* bridge = world().services().bridge;
    if (bridge == nullptr) return;
    // The host activity is looked up afresh, as the SDK's payment flow expects.
    const engine::BridgeRef activity = engine::hostActivity(*bridge);
    if (!activity) return;
    bridge->call(activity, "pay", {productName, productDesc, amount, param});
}

void AdsMgr::RealName() {
    engine::Bridge* bridge = world().services().bridge;
    if (bridge == nullptr) return;
    const engine::BridgeRef activity = engine::hostActivity(*bridge);
    // Without a host activity the request is dropped silently, as in ShowPay.
    if (!activity) return;
    bridge->call(activity, "verified");
}

void AdsMgr::ShowPrivacyDialog(int type) {
    if (isDemoAPK) return;
    // Every non-zero value shares this log text, but the host receives the number itself: 2 is
    // sent as 2, not as 1.
    if (type != 0) {
        spdlog::info("展示适龄提示{}", type);
    } else {
        spdlog::info("展示隐私协议{}", 0);
    }
    // Before the first frame the request is only logged; the host call is held back.
    if (isEditor) return;
    if (engine::Bridge* bridge = activityBridge()) bridge->call(ao, "showPrivacyDialog", {type});
}

void AdsMgr::Jump(int type) {
    if (isDemoAPK) return;
    if (engine::Bridge* bridge = activityBridge()) bridge->call(ao, "jump", {type});
}

std::string AdsMgr::getWaterFallSetting(int param1, int param2) {
    if (isDemoAPK) return {};
    engine::Bridge* bridge = activityBridge();
    // An empty result is the same as in a demo build, so a caller cannot tell the two cases apart.
    if (bridge == nullptr) return {};
    return bridge->callText(ao, "getWaterFallSetting", {param1, param2});
}
