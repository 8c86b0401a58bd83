package org.gematelier.app;

/** Stand-in of the host activity. */
public final class AppActivity {
    private static volatile String levelOrder = "";
    private static volatile boolean pictureHandedOn = false;

    private AppActivity() {}

    /** Loads the game library, as the activity does when it starts. */
    public static void loadGameLibrary() {
        System.loadLibrary("gem_atelier");
    }

    public static void Review_Popup() {
        HostLog.record("Review_Popup()");
    }

    public static void Screen_View_Name(String name) {
        HostLog.record("Screen_View_Name(" + name + ")");
    }

    public static String Show_Level_call(int level) {
        HostLog.record("Show_Level_call(" + level + ")");
        return levelOrder;
    }

    public static boolean Offer_Saved_Picture(String path) {
        HostLog.record("Offer_Saved_Picture(" + path + ")");
        return pictureHandedOn;
    }

    /** What Offer_Saved_Picture answers from now on. */
    public static void setPictureHandedOn(boolean handedOn) {
        pictureHandedOn = handedOn;
    }

    /** The text Show_Level_call answers from now on (null allowed). */
    public static void setLevelOrder(String text) {
        levelOrder = text;
    }
}
