#pragma once
// Shares a screenshot of the game or a text. On a phone both go to the system's
// share sheet through the Android bridge; on a desktop a screenshot is written into
// the user's pictures folder and its path put on the clipboard, and a text goes to
// the clipboard, each with a notice on screen.

#include <filesystem>
#include <string>

#include "engine/core/Behaviour.h"

class ZorShare : public engine::Behaviour {
public:
    // For a share control: the same as SharingImage.
    void Share() { SharingImage(); }
    // Captures the screen (the next frame drawn) and shares it.
    void SharingImage();
    void ShareText(const std::string& Tittle, const std::string& Subject,
                   const std::string& ExtraText);

    // Where the last desktop screenshot went; empty before the first.
    const std::filesystem::path& lastPicture() const { return picture; }

private:
    void shareImageOnAndroid();
    void shareTextOnAndroid(const std::string& title, const std::string& subject,
                            const std::string& text);
    void shareImageOnDesktop();
    void shareTextOnDesktop(const std::string& text);
    // Asks the renderer for the next frame in `file`; false without one.
    bool capture(const std::filesystem::path& file);

    std::filesystem::path picture;
};
