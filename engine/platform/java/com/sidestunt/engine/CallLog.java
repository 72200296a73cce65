package com.sidestunt.engine;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

// What the stand-ins were asked, one line per call in the game's own log form
// ("showBanner(1200)", "putExtra(\"android.intent.extra.STREAM\", #)"), and a watch on
// the objects the game handed over, so a test can see whether the game still holds
// any of them once it is done with them.
public final class CallLog {
    private static final List<String> lines = new ArrayList<>();
    private static final List<WeakReference<Object>> watched = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(describe(args[i]));
            watch(args[i]);
        }
        lines.add(line.append(')').toString());
    }

    // Every line so far, oldest first, joined by newlines.
    public static synchronized String lines() { return String.join("\n", lines); }

    public static synchronized int count() { return lines.size(); }

    public static synchronized void clear() { lines.clear(); }

    public static synchronized void watch(Object value) {
        if (value != null && !(value instanceof Integer)) watched.add(new WeakReference<>(value));
    }

    // How many watched objects something still holds, after the collector has had
    // every chance to take the rest. Our own records never hold them, so what is left
    // is held by JNI references.
    public static int stillReachable() {
        int reachable = Integer.MAX_VALUE;
        for (int round = 0; round < 10; ++round) {
            System.gc();
            int now = countReachable();
            if (now == reachable) break;
            reachable = now;
        }
        return reachable;
    }

    public static synchronized int watchedCount() { return watched.size(); }

    private static synchronized int countReachable() {
        int count = 0;
        for (WeakReference<Object> ref : watched) {
            if (ref.get() != null) ++count;
        }
        return count;
    }

    private static String describe(Object value) {
        if (value instanceof Integer) return value.toString();
        if (value instanceof String) return quoted((String) value);
        if (value instanceof String[]) {
            StringBuilder out = new StringBuilder("[");
            String[] texts = (String[]) value;
            for (int i = 0; i < texts.length; ++i) {
                if (i > 0) out.append(", ");
                out.append(quoted(texts[i]));
            }
            return out.append(']').toString();
        }
        return value == null ? "null" : "#";
    }

    private static String quoted(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\b': out.append("\\b"); break;
                case '\f': out.append("\\f"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20) {
                        out.append(String.format("\\u%04x", (int) c));
                    } else {
                        out.append(c);
                    }
            }
        }
        return out.append('"').toString();
    }
}
