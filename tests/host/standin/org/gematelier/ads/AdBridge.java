package org.gematelier.ads;

import org.gematelier.app.HostLog;

/**
 * Stand-in of the ad SDK's bridge. Like a real SDK it reports rewarded-ad
 * results from a thread of its own, through the game library's natives.
 */
public final class AdBridge {
    private static volatile boolean rewardEarned = true;
    private static Thread sdkThread;

    private AdBridge() {}

    static native void onRewardAdLoaded();

    static native void onRewardAdFailedToLoad();

    static native void onUserEarnedReward();

    public static void interstitialAd() {
        HostLog.record("interstitialAd()");
    }

    /** Loads and "plays" the video on an SDK thread: loaded then earned, or failed to load. */
    public static void RewardVideoAD() {
        HostLog.record("RewardVideoAD()");
        final boolean earned = rewardEarned;
        startSdkThread(() -> {
            if (earned) {
                onRewardAdLoaded();
                onUserEarnedReward();
            } else {
                onRewardAdFailedToLoad();
            }
        });
    }

    public static void bannerAdTop() {
        HostLog.record("bannerAdTop()");
    }

    public static void hideBanner() {
        HostLog.record("hideBanner()");
    }

    public static void showRectangleBanner(int position) {
        HostLog.record("showRectangleBanner(" + position + ")");
    }

    public static void rectangleBannerHide() {
        HostLog.record("rectangleBannerHide()");
    }

    /** Whether the next rewarded video ends in a reward (true) or fails to load. */
    public static void setRewardEarned(boolean earned) {
        rewardEarned = earned;
    }

    /** Reports one result from a new SDK thread without a video: 0 loaded, 1 failed, 2 earned. */
    public static void reportFromSdkThread(int result) {
        startSdkThread(() -> {
            switch (result) {
                case 0 -> onRewardAdLoaded();
                case 1 -> onRewardAdFailedToLoad();
                default -> onUserEarnedReward();
            }
        });
    }

    /** Waits until the SDK thread has reported everything. */
    public static void awaitSdkThread() throws InterruptedException {
        Thread thread;
        synchronized (AdBridge.class) {
            thread = sdkThread;
        }
        if (thread != null) {
            thread.join();
        }
    }

    private static synchronized void startSdkThread(Runnable work) {
        sdkThread = new Thread(work, "ad-sdk");
        sdkThread.start();
    }
}
