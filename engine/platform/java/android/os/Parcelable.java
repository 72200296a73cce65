package android.os;

// Stand-in: what an intent's extras accept besides texts.
public interface Parcelable {}
