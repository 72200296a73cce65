// Analytics, payment, the notices, the pass-through utilities and deleting the
// stored settings.

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SdkWorld.h"
#include "engine/storage/SettingsStore.h"
#include "support/TemporaryFolder.h"

namespace sdktest {
namespace {

// Turns plain numbers into event types, so that the rows below need not depend on particular enum
// members.
AnalyticsDataType eventType(int value) { return static_cast<AnalyticsDataType>(value); }

TEST(AdsMgrAnalytics, TheFirstMatchingRowIsSentAndTheShortFormSaysOneToOne) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge("");
    // Type 3 has two rows and only the first, "A", is sent. Type 5 shows the long form with its
    // own text, and type 7 has no row, so it sends nothing.
    ads.analyticsDataItems = {{eventType(3), "A"}, {eventType(3), "B"}, {eventType(5), "C"}};
    ads.ReportAnalyticsEvent(eventType(3));
    ads.ReportAnalyticsEvent(eventType(5), "level 2");
    ads.ReportAnalyticsEvent(eventType(7), "no row");
    EXPECT_EQ(sdk.calls(),
              (std::vector<std::string>{"tdEvent(\"A\", \"1:1\")", "tdEvent(\"C\", \"level 2\")"}));
}

TEST(AdsMgrAnalytics, NothingIsSentBeforeTheHostActivityIsKnown) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge();
    ads.analyticsDataItems = {{eventType(3), "A"}};
    // The row exists, so the only thing that holds the event back is the activity, which is not
    // fetched until the first frame.
    ads.ReportAnalyticsEvent(eventType(3));
    EXPECT_TRUE(sdk.calls().empty());
}

TEST(AdsMgrNotices, PrivacyAndAgeNoticesLogAndPassTheirType) {
    struct Case {
        int type;
        const char* logLine;
    };
    // Type 0 logs the privacy line and the other types tried here, even a negative one, log the
    // age line. The number goes to the host unchanged in each case.
    for (const Case& c :
         {Case{0, "展示隐私协议0"}, Case{2, "展示适龄提示2"}, Case{-1, "展示适龄提示-1"}}) {
        SCOPED_TRACE(c.type);
        SdkWorld sdk;
        AdsMgr& ads = sdk.addLiveBridge();
        LogCapture log;
        ads.ShowPrivacyDialog(c.type);
        EXPECT_EQ(log.texts(), std::vector<std::string>{c.logLine});
        EXPECT_EQ(sdk.calls(),
                  std::vector<std::string>{"showPrivacyDialog(" + std::to_string(c.type) + ")"});
    }
}

TEST(AdsMgrNotices, BeforeTheFirstFrameTheNoticeIsOnlyLogged) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge();
    LogCapture log;
    ads.ShowPrivacyDialog(0);
    EXPECT_TRUE(log.has("展示隐私协议0"));
    EXPECT_TRUE(sdk.calls().empty());
}

TEST(AdsMgrPayment, PayAndVerificationFetchTheHostActivityAfresh) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addBridge();  // not started: the stored activity is still empty
    // Both calls look the activity up themselves and so work before the first frame, when a toast
    // or an analytics event would not be sent.
    ads.ShowPay("Coins", "100 coins", 600, 7);
    ads.RealName();
    ASSERT_EQ(sdk.calls(),
              (std::vector<std::string>{"pay(\"Coins\", \"100 coins\", 600, 7)", "verified()"}));
    EXPECT_EQ(sdk.bridge.nameOf(sdk.bridge.calls()[0].target),
              std::string(engine::kPlayerClass) + ".currentActivity");
}

TEST(AdsMgrPayment, WithoutABridgeNothingHappens) {
    SdkWorld sdk;
    // Removed before the bridge is added. The recording host still exists, so its empty record
    // shows that nothing went round the missing service.
    sdk.world.services().bridge = nullptr;
    AdsMgr& ads = sdk.addBridge();
    sdk.frames(1);
    ads.ShowPay("Coins", "", 1, 1);
    ads.RealName();
    ads.ShowToast("x");
    EXPECT_EQ(ads.GetChannel(), "");
    EXPECT_TRUE(sdk.calls().empty());
}

TEST(AdsMgrPayment, PaymentMessagesLogTheirRecordAndGrantNothing) {
    testing_support::TemporaryFolder folder;
    {
        auto store = engine::SettingsStore::open(folder / "settings.db");
        store->setInt("TotalCurrency", 250);
        // Committed up front, so that any pending change found at the end must come from a payment
        // handler.
        store->commit();
        SdkWorld sdk;
        sdk.world.services().store = store.get();
        sdk.addLiveBridge();
        for (const char* handler : {"paySuccess", "payFailed", "payCancel"}) {
            SCOPED_TRACE(handler);
            LogCapture log;
            // Payment records need no type, unlike ad records, which are dropped without one. Only
            // param and msg are logged after the raw line.
            sdk.send(handler, R"({"param":"7","msg":"ok"})");
            EXPECT_EQ(log.texts(), (std::vector<std::string>{std::string("ZQ_LOG_") + handler +
                                                                 R"( : {"param":"7","msg":"ok"})",
                                                             "ZQ :7", "ZQ :ok"}));
            log.clear();
            // Bad text gives exactly two lines: the raw message, then a warning in place of the
            // record.
            sdk.send(handler, "not json");
            ASSERT_EQ(log.lines().size(), 2u);
            EXPECT_EQ(log.lines()[0].text, std::string("ZQ_LOG_") + handler + " : not json");
            EXPECT_EQ(log.lines()[1].level, spdlog::level::warn);
        }
        EXPECT_EQ(store->getInt("TotalCurrency", 0), 250);
        EXPECT_FALSE(store->hasPendingChanges());
        EXPECT_TRUE(sdk.calls().empty());
    }
}

TEST(AdsMgrUtilities, JumpAndWaterFallSettingPassThrough) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    // A canned reply, so that the bridge can be seen to return the host's text unchanged.
    sdk.bridge.setAnswer("getWaterFallSetting", std::string("interval=30"));
    ads.Jump(4);
    EXPECT_EQ(ads.getWaterFallSetting(1, 2), "interval=30");
    EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"jump(4)", "getWaterFallSetting(1, 2)"}));
}

TEST(AdsMgrUtilities, ClearDeletesEveryStoredSetting) {
    testing_support::TemporaryFolder folder;
    {
        // Lives in an inner block so that the store is closed before the same file is opened again
        // below. The checks then read what reached the disk and not what this store holds in
        // memory.
        auto store = engine::SettingsStore::open(folder / "settings.db");
        store->setInt("TotalCurrency", 250);
        store->setString("LevelToLoad", "desert03");
        store->commit();
        SdkWorld sdk;
        sdk.world.services().store = store.get();
        AdsMgr& ads = sdk.addLiveBridge();
        ads.Clear();
        // Commits the deletion before the block ends, as the reopened store is what the test
        // examines.
        store->commit();
    }
    auto reopened = engine::SettingsStore::open(folder / "settings.db");
    EXPECT_FALSE(reopened->hasKey("TotalCurrency"));
    EXPECT_FALSE(reopened->hasKey("LevelToLoad"));
}

TEST(AdsMgrUtilities, ClearWithoutAStoreLogsOnce) {
    SdkWorld sdk;
    AdsMgr& ads = sdk.addLiveBridge();
    LogCapture log;
    // No store is set in the services, so there is nothing to delete. The first call says so in
    // the log and the second stays silent.
    ads.Clear();
    ads.Clear();
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace sdktest
