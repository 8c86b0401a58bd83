package org.gematelier.app;

/** Stand-in of the host's connectivity test. */
public final class Connectivity {
    private static volatile boolean connected;

    private Connectivity() {}

    public static boolean isConnectedToInternet() {
        HostLog.record("isConnectedToInternet()");
        return connected;
    }

    public static void setConnected(boolean online) {
        connected = online;
    }
}
