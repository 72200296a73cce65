package android.net;

import android.os.Parcelable;
import com.sidestunt.engine.CallLog;

// Stand-in for Android's Uri: parse() keeps what it was given.
public class Uri implements Parcelable {
    private final String text;

    private Uri(String text) { this.text = text; }

    public static Uri parse(String text) {
        CallLog.record("parse", text);
        Uri uri = new Uri(text);
        CallLog.watch(uri);
        return uri;
    }

    @Override
    public String toString() { return text; }
}
