// Draws every picture of the user interface, at design size and at twice that size, into the folder
// given on the command line (resources/pictures in the repository). The output depends only on this
// program, JUCE's software renderer and the embedded fonts, so running it again gives the same files.
//
//   vantle_generate_pictures <folder> [file stem...]

#include "ArtKit.h"

#include <iostream>

namespace
{
// Routes each id to the painter of its group. Every enumerator is listed and there is no default,
// so a compiler's switch warning can report a new id that has not been routed; count draws
// nothing.
void paintPicture(juce::Graphics& g, vantle::PictureId id)
{
    using vantle::PictureId;
    switch (id)
    {
    case PictureId::knobRing0:
    case PictureId::knobRing1:
    case PictureId::knobRing2:
    case PictureId::knobStrip:
    case PictureId::globalKnobStrip:
        art::paintKnobPicture(g, id);
        break;
    case PictureId::listStrip:
    case PictureId::listEndCap:
    case PictureId::listGloss:
    case PictureId::switchStrip:
    case PictureId::sliderStrip:
    case PictureId::pad:
    case PictureId::rateBar:
    case PictureId::rateBarLit:
    case PictureId::scrollThumb:
    case PictureId::zoomGrip:
    case PictureId::checkOn:
    case PictureId::checkOff:
    case PictureId::checkPressed:
    case PictureId::lampStrip:
    case PictureId::envelopeGrid:
    case PictureId::envelopeGlass:
    case PictureId::shapeFrame:
        art::paintControlPicture(g, id);
        break;
    case PictureId::whiteKeyUp:
    case PictureId::whiteKeyDown:
    case PictureId::blackKeyUp:
    case PictureId::blackKeyDown:
    case PictureId::wheelStrip:
    case PictureId::titleStrip:
    case PictureId::wheelWell:
    case PictureId::velocityBadge:
    case PictureId::miniKeyboard:
    case PictureId::splitKeyboard:
        art::paintKeyboardPicture(g, id);
        break;
    case PictureId::closeBox:
    case PictureId::display:
    case PictureId::gridRow:
    case PictureId::gridThumb:
    case PictureId::aboutPanel:
    case PictureId::aboutLogo:
    case PictureId::windowTools:
    case PictureId::windowToolsLit:
    case PictureId::topAreaWordmark:
    case PictureId::topAreaBadge:
    case PictureId::bankViewWordmark:
    case PictureId::bankViewPlate:
        art::paintPanelPicture(g, id);
        break;
    case PictureId::count:
        break;
    }
}

bool writePicture(const juce::File& folder, const vantle::PictureInfo& info, int factor)
{
    // The image is info's size times factor and is cleared to transparent, so any area a painter
    // leaves alone stays see-through.
    juce::Image image(juce::Image::ARGB, info.width * factor, info.height * factor, true,
                      juce::SoftwareImageType());
    {
        // The Graphics lives in its own scope so it is destroyed before the image is encoded.
        juce::Graphics g(image);
        g.setImageResamplingQuality(juce::Graphics::highResamplingQuality);
        // Scaling by factor lets the painters keep drawing in design pixels while the 2x file is
        // rendered at full detail.
        g.addTransform(juce::AffineTransform::scale((float)factor));
        paintPicture(g, info.id);
    }
    const auto name = juce::String(std::string(info.file)) + (factor == 2 ? "@2x.png" : ".png");
    const auto file = folder.getChildFile(name);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat format;
    if (!format.writeImageToStream(image, png))
        return false;
    // Compares the size first and the bytes only when the sizes match. A file whose content is
    // identical is not rewritten, which leaves its modification time unchanged.
    if (file.existsAsFile() && file.getSize() == (juce::int64)png.getDataSize())
    {
        juce::MemoryBlock existing;
        if (file.loadFileAsData(existing) && existing == png.getMemoryBlock())
            return true;
    }
    // Returns false when either the encoding or this write fails.
    return file.replaceWithData(png.getData(), png.getDataSize());
}
} // namespace

int main(int argc, char* argv[])
{
    // Without a folder argument, the program prints usage and exits with code 2.
    if (argc < 2)
    {
        std::cerr << "usage: vantle_generate_pictures <folder> [file stem...]\n";
        return 2;
    }
    // Kept alive for the whole run, so JUCE is initialised while images and fonts are in use.
    juce::ScopedJuceInitialiser_GUI gui;
    // A relative argument is resolved against the working directory. createDirectory also succeeds
    // when the folder already exists.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }
    // Any further arguments are file stems. The match is exact and case-sensitive, a stem not in
    // the table selects nothing, and an empty list means every picture.
    juce::StringArray only;
    for (int i = 2; i < argc; ++i)
        only.add(argv[i]);

    for (const auto& info : vantle::pictureTable)
    {
        if (!only.isEmpty() && !only.contains(juce::String(std::string(info.file))))
            continue;
        // The 1x file is written before the 2x file. The first failure ends the run with code 1,
        // and files already written stay in place.
        for (int factor : {1, 2})
            if (!writePicture(folder, info, factor))
            {
                std::cerr << "cannot write " << info.file << "\n";
                return 1;
            }
    }
    return 0;
}
