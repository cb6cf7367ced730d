#include "presenters/main/about_texts.h"

#include "core/settings.h"

namespace mirabex::presenters {

std::string LicenceAgreementText() {
  const std::string maker(settings::kMakerName);
  const std::string title(settings::kApplicationTitle);
  return title + " is made by " + maker + " and is given to you free of charge.\r\n\r\n" +
         "You may use it on any number of computers, and copy and pass it on, as long as it stays whole and "
         "unchanged and nobody is charged for it.\r\n\r\n" +
         "It is provided as it is, without any warranty. It reads and changes product keys and registry values "
         "of your own system: back up your registry and keep a copy of your keys before changing them. " +
         maker + " is not liable for any loss or damage that comes from using it.\r\n\r\n" +
         "Use it only on systems and with keys that you are licensed to use.\r\n\r\n" +
         "Web: " + std::string(settings::kHomePageAddress) + "\r\n" + "E-mail: " + std::string(settings::kSupportEmail);
}

}  // namespace mirabex::presenters
