package android.content;

import android.os.Parcelable;
import com.sidestunt.engine.CallLog;

// Stand-in for Android's Intent: the share sheet's constants with Android's values,
// and the methods sharing uses, each kept in the call log.
public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    public static final String EXTRA_TITLE = "android.intent.extra.TITLE";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";

    public Intent() {
        CallLog.record("<init>");
        CallLog.watch(this);
    }

    public Intent setAction(String action) {
        CallLog.record("setAction", action);
        return this;
    }

    public Intent setType(String type) {
        CallLog.record("setType", type);
        return this;
    }

    public Intent putExtra(String name, String value) {
        CallLog.record("putExtra", name, value);
        return this;
    }

    public Intent putExtra(String name, Parcelable value) {
        CallLog.record("putExtra", name, value);
        return this;
    }
}
