/*
 * Converts text between UTF-8 and UTF-16 one code point at a time for calls across JNI.
 * newJavaString decodes with nextCodePoint and splits code points above 0xFFFF into surrogate
 * pairs; gameText joins such pairs again and writes the bytes through appendUtf8. A byte that
 * cannot start or continue a sequence and an unpaired surrogate both turn into U+FFFD rather than
 * stopping the conversion. takeException reads a thrown object's description through gameText.
 */
#include "engine/platform/jni/JniText.h"

#include <algorithm>
#include <vector>

namespace engine::jni {

namespace {

// One code point from UTF-8 at `at`, moving past it; U+FFFD for a broken sequence.
char32_t nextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        point = lead & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    // Keeps byte() inside the text when a sequence is cut off by its end: with size 5, a
    // three-byte lead at 3 needs index 5, and 3 + 2 >= 5 catches it.
    if (at + static_cast<size_t>(extra) >= text.size()) {
        at = text.size();
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + static_cast<size_t>(i));
        // Stops on the offending byte, not after it, so the next call reads it as a lead: C3 41
        // gives U+FFFD and then 'A'.
        if ((next & 0xC0) != 0x80) {
            at += static_cast<size_t>(i);
            return 0xFFFD;
        }
        point = (point << 6) | (next & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    // A four-byte sequence carries 21 bits, up to 0x1FFFFF, more than a surrogate pair can
    // express.
    return point > 0x10FFFF ? 0xFFFD : point;
}

// The value decides the length: U+20AC falls below 0x10000 and becomes E2 82 AC. The caller must
// already have replaced lone surrogates, as they are not checked here.
void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

jstring newJavaString(JNIEnv* env, std::string_view text) {
    std::vector<jchar> units;
    // Enough for any input: a code point of one unit takes at least one byte, and one of two units
    // takes four.
    units.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const char32_t point = nextCodePoint(text, at);
        if (point < 0x10000) {
            units.push_back(static_cast<jchar>(point));
        } else {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            const char32_t high = point - 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (high >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (high & 0x3FF)));
        }
    }
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string gameText(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    // Copies into our own buffer, so there are no string characters to release on the way out.
    env->GetStringRegion(text, 0, length, units.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t point = units[i];
        const bool high = point >= 0xD800 && point < 0xDC00;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // The reverse of newJavaString: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra ++i skips the low half just used.
            point = 0x10000 + ((point - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (point >= 0xD800 && point < 0xE000) {
            point = 0xFFFD;  // half a pair
        }
        appendUtf8(out, point);
    }
    return out;
}

std::string slashedName(std::string_view className) {
    std::string name(className);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

std::string takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Has to come before FindClass and the calls below, which JNI does not allow while an
    // exception is pending. The local reference in thrown keeps the object reachable.
    env->ExceptionClear();
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable != nullptr
                             ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;")
                             : nullptr;
    std::string text = "a Java exception";
    if (toString != nullptr) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // An exception while describing one leaves only the first to report.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            text = gameText(env, described);
        }
        env->DeleteLocalRef(described);
    }
    // Local references otherwise last until native code returns to Java, so repeated calls from a
    // long native loop would pile them up.
    env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
    return text;
}

}  // namespace engine::jni
