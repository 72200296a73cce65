// The SDK's answer messages. Every text is outside input: it is logged escaped,
// read strictly, and a message that does not read as a record for a placement
// number is dropped before it can run or change anything.

#include <spdlog/spdlog.h>

#include "sdk/AdsMgr.h"
#include "sdk/LogText.h"

void AdsMgr::logMessage(const char* handler, const std::string& text) {
    spdlog::info("ZQ_LOG_{} : {}", handler, escapeForLog(text));
}

std::optional<CallBackJson> AdsMgr::readAnswer(const char* handler, const std::string& text) {
    std::string problem;
    std::optional<CallBackJson> answer = readCallBackJson(text, problem);
    if (!answer) spdlog::warn("ZQ {}: message dropped: {}", handler, problem);
    return answer;
}

std::optional<int> AdsMgr::placementOf(const char* handler, const CallBackJson& answer) {
    const std::optional<int> placement = readDecimalInt(answer.param);
    if (!placement) {
        spdlog::warn("ZQ {}: message dropped: param \"{}\" is not a placement number", handler,
                     escapeForLog(answer.param));
    }
    return placement;
}

void AdsMgr::runStored(const std::map<int, AdCallback>& callbacks, int placement) {
    const auto found = callbacks.find(placement);
    if (found == callbacks.end() || !found->second) return;
    const AdCallback callback = found->second;
    callback();
}

void AdsMgr::onAdReady(const std::string& text) { logMessage("onAdReady", text); }

void AdsMgr::onAdClick(const std::string& text) { logMessage("onAdClick", text); }

void AdsMgr::onAdClose(const std::string& text) {
    logMessage("onAdClose", text);
    const auto answer = readAnswer("onAdClose", text);
    if (!answer) return;
    const auto placement = placementOf("onAdClose", *answer);
    if (!placement) return;
    const auto found = onAdCloseDic.find(*placement);
    if (found == onAdCloseDic.end() || !found->second) return;
    // A close callback runs once. It is taken out before it runs, so a request it
    // makes for the same placement keeps its new callback.
    const AdCallback callback = std::exchange(found->second, AdCallback());
    callback();
}

void AdsMgr::onAdShow(const std::string& text) {
    logMessage("onAdShow", text);
    const auto answer = readAnswer("onAdShow", text);
    if (!answer) return;
    const auto placement = placementOf("onAdShow", *answer);
    if (!placement) return;
    runStored(onAdShowDic, *placement);
}

void AdsMgr::onAdFailed(const std::string& text) {
    logMessage("onAdFailed", text);
    const auto answer = readAnswer("onAdFailed", text);
    if (!answer) return;
    if (answer->param == std::to_string(m_RewardVideoAdParam)) ShowToast("暂无广告资源");
    const auto placement = placementOf("onAdFailed", *answer);
    if (!placement) return;
    runStored(onAdFailedDic, *placement);
}

void AdsMgr::onAdComplete(const std::string& text) {
    logMessage("onAdComplete", text);
    const auto answer = readAnswer("onAdComplete", text);
    if (!answer) return;
    spdlog::info("ZQ :{}", escapeForLog(answer->type));
    spdlog::info("ZQ :{}", escapeForLog(answer->param));
    spdlog::info("ZQ :{}", escapeForLog(answer->msg));
    const auto placement = placementOf("onAdComplete", *answer);
    if (!placement) return;
    spdlog::error("===>>>{}", *placement);
    const auto found = onAdCompleteDic.find(*placement);
    if (found == onAdCompleteDic.end()) return;
    spdlog::info("===>>>1");
    // The entry stays: a second completion message runs it again.
    const AdCallback callback = found->second;
    spdlog::info("===>>>2");
    if (!callback) return;
    callback();
    spdlog::info("===>>>3");
}

void AdsMgr::logPayment(const char* handler, const std::string& text) {
    logMessage(handler, text);
    std::string problem;
    const std::optional<payCallBackInfo> payment = readPayCallBackInfo(text, problem);
    if (!payment) {
        spdlog::warn("ZQ {}: message dropped: {}", handler, problem);
        return;
    }
    spdlog::info("ZQ :{}", escapeForLog(payment->param));
    spdlog::info("ZQ :{}", escapeForLog(payment->msg));
}

// The game grants nothing for a payment: these only report what the SDK said.
void AdsMgr::paySuccess(const std::string& text) { logPayment("paySuccess", text); }

void AdsMgr::payFailed(const std::string& text) { logPayment("payFailed", text); }

void AdsMgr::payCancel(const std::string& text) { logPayment("payCancel", text); }
