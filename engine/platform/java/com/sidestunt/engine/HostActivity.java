package com.sidestunt.engine;

import android.content.Intent;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

// The desktop stand-in for the host activity and the publisher's SDK behind it: every
// method the game calls, each kept in the call log. Ad requests and payments are
// answered as the SDK answers, later and from a thread of its own, through the
// player's native entry point to "SDKManager".
public class HostActivity {
    private static final String kAnswerTarget = "SDKManager";

    private static final ExecutorService answers = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "sdk-answers");
        thread.setDaemon(true);
        return thread;
    });
    private static volatile boolean failAds = false;
    private static volatile String throwingMethod = "";
    private static volatile String channel = "xiaomi";
    private static int answersSent = 0;
    private static int answersRefused = 0;
    private static String answerThread = "";

    // Set-up of the stand-in, for tests.
    public static synchronized void reset() {
        failAds = false;
        throwingMethod = "";
        channel = "xiaomi";
        answersSent = 0;
        answersRefused = 0;
        CallLog.clear();
    }
    public static void setFailAds(int fail) { failAds = fail != 0; }
    public static void setChannel(String name) { channel = name; }
    // The next calls of `method` throw, as a broken SDK would.
    public static void throwOn(String method) { throwingMethod = method; }

    // Waits until every answer asked for so far has been sent; the number sent in all.
    public static int awaitAnswers() throws Exception {
        answers.submit(() -> {}).get(10, TimeUnit.SECONDS);
        synchronized (HostActivity.class) {
            return answersSent;
        }
    }

    public static synchronized int answersRefused() { return answersRefused; }

    public static synchronized String answerThread() { return answerThread; }

    // Ads.
    public void showBanner(int param) { standing("showBanner", "banner", param); }
    public void closeBanner(int param) { closing("closeBanner", "banner", param); }
    public void showNativeBanner(int param) { standing("showNativeBanner", "banner", param); }
    public void closeNativeBanner(int param) { closing("closeNativeBanner", "banner", param); }
    public void showInterstitialAd(int param) { fullScreen("showInterstitialAd", param, false); }
    public void showRewardVideo(int param) { fullScreen("showRewardVideo", param, true); }
    public void showFullVideo(int param) { fullScreen("showFullVideo", param, false); }
    public void showNativeInterstitialAd(int param) {
        fullScreen("showNativeInterstitialAd", param, false);
    }
    public void showMultipleNativeInterstitialAd(int param) {
        fullScreen("showMultipleNativeInterstitialAd", param, false);
    }
    public void showSplashAd() { fullScreen("showSplashAd", 0, false); }
    public void showNativePatch(int param) { standing("showNativePatch", "patch", param); }
    public void closeNativePatch(int param) { closing("closeNativePatch", "patch", param); }
    public void showWaterFallBannerAd(int param) {
        standing("showWaterFallBannerAd", "banner", param);
    }
    public void closeWaterFallBannerAd(int param) {
        closing("closeWaterFallBannerAd", "banner", param);
    }
    public void showWaterFallInterstitialAd(int param) {
        fullScreen("showWaterFallInterstitialAd", param, false);
    }
    public void showWaterFallRewardAd(int param) {
        fullScreen("showWaterFallRewardAd", param, true);
    }
    public void showWaterFallPatchAd(int param) {
        standing("showWaterFallPatchAd", "patch", param);
    }
    public void closeWaterFallPatchAd(int param) {
        closing("closeWaterFallPatchAd", "patch", param);
    }
    public void showWaterFallFloatIconAd(int param) {
        standing("showWaterFallFloatIconAd", "float icon", param);
    }
    public void closeWaterFallFloatIconAd(int param) {
        closing("closeWaterFallFloatIconAd", "float icon", param);
    }

    // Placements: one unit, or a list of them tried in turn.
    public void initWaterFallBannerAd(String unit, String openId, int param, int limit) {
        call("initWaterFallBannerAd", unit, openId, param, limit);
    }
    public void initWaterFallBannerAd(String[] units, String openId, int param, int limit) {
        call("initWaterFallBannerAd", units, openId, param, limit);
    }
    public void initWaterFallPatchAd(String unit, String openId, int param, int limit) {
        call("initWaterFallPatchAd", unit, openId, param, limit);
    }
    public void initWaterFallPatchAd(String[] units, String openId, int param, int limit) {
        call("initWaterFallPatchAd", units, openId, param, limit);
    }
    public void initWaterFallRewardAd(String unit, String openId, int param, int limit) {
        call("initWaterFallRewardAd", unit, openId, param, limit);
    }
    public void initWaterFallRewardAd(String[] units, String openId, int param, int limit) {
        call("initWaterFallRewardAd", units, openId, param, limit);
    }
    public void initWaterFallFloatIconAd(String unit, String openId, int param, int limit) {
        call("initWaterFallFloatIconAd", unit, openId, param, limit);
    }
    public void initWaterFallFloatIconAd(String[] units, String openId, int param, int limit) {
        call("initWaterFallFloatIconAd", units, openId, param, limit);
    }
    public void initWaterFallInterstitialAd(String unit, String openId, int param, int limit) {
        call("initWaterFallInterstitialAd", unit, openId, param, limit);
    }
    public void initWaterFallInterstitialAd(
            String[] units, String openId, int param, int limit) {
        call("initWaterFallInterstitialAd", units, openId, param, limit);
    }

    // The channel, notices, analytics, payment and quitting.
    public String getChannel() {
        call("getChannel");
        return channel;
    }
    public void showToast(String text) { call("showToast", text); }
    public void onQuitGame() { call("onQuitGame"); }
    public void showPrivacyDialog(int type) { call("showPrivacyDialog", type); }
    public void verified() { call("verified"); }
    public void jump(int type) { call("jump", type); }
    public String getWaterFallSetting(int first, int second) {
        call("getWaterFallSetting", first, second);
        return first + ":" + second;
    }
    public void tdEvent(String id, String desc) { call("tdEvent", id, desc); }
    public void pay(String name, String desc, int amount, int param) {
        call("pay", name, desc, amount, param);
        String record = "{\"param\":\"" + param + "\",\"msg\":\"" + (failAds ? "refused" : "paid")
                + "\"}";
        answer(failAds ? "payFailed" : "paySuccess", record);
    }

    // Sharing: the system's share sheet.
    public void startActivity(Intent intent) { call("startActivity", intent); }

    private void call(String method, Object... args) {
        CallLog.record(method, args);
        if (method.equals(throwingMethod)) {
            throw new IllegalStateException(method + " is broken");
        }
    }

    private void fullScreen(String method, int param, boolean reward) {
        call(method, param);
        if (failAds) {
            answer("onAdFailed", record("ad", param, "no fill"));
            return;
        }
        answer("onAdShow", record("ad", param, "shown"));
        if (reward) answer("onAdComplete", record("ad", param, "completed"));
        answer("onAdClose", record("ad", param, "closed"));
    }

    private void standing(String method, String kind, int param) {
        call(method, param);
        answer(failAds ? "onAdFailed" : "onAdShow", record(kind, param, "shown"));
    }

    private void closing(String method, String kind, int param) {
        call(method, param);
        answer("onAdClose", record(kind, param, "closed"));
    }

    private static String record(String type, int param, String msg) {
        return "{\"type\":\"" + type + "\",\"param\":\"" + param + "\",\"msg\":\"" + msg + "\"}";
    }

    private static void answer(String method, String text) {
        answers.submit(() -> {
            boolean taken = GamePlayer.sendToScene(kAnswerTarget, method, text);
            synchronized (HostActivity.class) {
                ++answersSent;
                if (!taken) ++answersRefused;
                answerThread = Thread.currentThread().getName();
            }
        });
    }
}
