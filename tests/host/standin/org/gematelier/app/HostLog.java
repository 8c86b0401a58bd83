package org.gematelier.app;

import java.util.ArrayList;
import java.util.List;

/** What the stand-in host classes were asked, in order, for the tests to read back. */
public final class HostLog {
    private static final List<String> calls = new ArrayList<>();
    private static boolean failing;

    private HostLog() {}

    /** Records one call; throws instead while the host is told to fail. */
    public static synchronized void record(String call) {
        if (failing) {
            throw new IllegalStateException("host failure in " + call);
        }
        calls.add(call);
    }

    /** Every call since the last take, one a line. */
    public static synchronized String take() {
        String text = String.join("\n", calls);
        calls.clear();
        return text;
    }

    /** While true, every host method throws. */
    public static synchronized void setFailing(boolean fail) {
        failing = fail;
    }
}
