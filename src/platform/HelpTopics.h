#pragma once

// The help topic of each window: F1 and the Help button open page "topic_<n>.html" of the
// help (platform/Help.h). Topics 1 to 4 are the general pages.
namespace HelpTopic {
constexpr int frmMain = 2;
constexpr int frmMandanten = 10;
constexpr int frmMandant = 11;
constexpr int frmPath = 12;
constexpr int frmKunden = 13;
constexpr int frmKundenEdit = 14;
constexpr int frmArtikelliste = 15;
constexpr int frmArtikel = 16;
constexpr int frmHilfstabellen = 17;
constexpr int frmDefaultInputs = 18;
constexpr int frmDokument = 19;
constexpr int frmRechnung = 20;
constexpr int frmLagerVerbuchung = 21;
constexpr int frmLagerbestErhoehen = 22;
constexpr int frmLagerBestand = 23;
constexpr int frmVorlagen = 24;
constexpr int frmVorlage = 25;
constexpr int frmVerbuchen = 32;
constexpr int frmSammelrechnung = 33;
constexpr int frmDataImport = 38;
constexpr int frmDataExport = 39;
constexpr int frmFirstSteps = 40;
// The sales analyses: each summary and its detail window share a page.
constexpr int frmUmsProArtikel = 34;
constexpr int frmUmsProKunde = 35;

// Every window's topic, for the check that each has its pages.
constexpr int kWindows[] = {frmMain,
                            frmMandanten,
                            frmMandant,
                            frmPath,
                            frmKunden,
                            frmKundenEdit,
                            frmArtikelliste,
                            frmArtikel,
                            frmHilfstabellen,
                            frmDefaultInputs,
                            frmDokument,
                            frmRechnung,
                            frmLagerVerbuchung,
                            frmLagerbestErhoehen,
                            frmLagerBestand,
                            frmVorlagen,
                            frmVorlage,
                            frmVerbuchen,
                            frmSammelrechnung,
                            frmDataImport,
                            frmDataExport,
                            frmFirstSteps,
                            frmUmsProArtikel,
                            frmUmsProKunde};
}  // namespace HelpTopic
