-- The client directory "Mand.mdb" (German): the sample client 1 and its accounting files
-- in the accounting program's data directory "Bilanzo" beside the program.
-- Branche and MWStNr hold the default revenue accounts for tax-free deliveries to another
-- EU country and for export; OLEVerbindung is the 0.05 rounding switch, LagerBuchhaltung
-- the stock-keeping switch. DokVorlagen registers the sample client's document templates, the
-- German set of the files in data/templates/Mand_1.tpl (the English set is added in template
-- management); Buchungstyp holds the type's
-- display name, VORLTYP its code. The payment data put a QR-bill with a QR reference on
-- invoices (a QR-IBAN of the guidelines' examples); VatId is the seller's VAT number in
-- electronic invoices.

INSERT INTO Mandat (Nr, Name, Anschrift, PLZ, Ort, Land, Kontaktperson, Telefon, Fax, Pfad, Email, Branche, MWStNr, OLEVerbindung, DBName, UnserZeichDefault, DokTypDefault, VersandartDefault, ZahlungsbedDefault, DebitorenkontoDefault, MengenEinhDefault, ErtragsKontoDefault, KstProjDefault, MwStCodeDefault, LagerortDefault, LetzteAdressNr, LagerBuchhaltung, LetzteArtikelNr, LetzteDokumentNr, PaymentIban, PaymentHolder, PaymentBank, PaymentCurrency, PaymentCode, VatId, EInvoice) VALUES
  (1, 'Muster Handels AG', 'Bahnhofstrasse 12', 'CH-8001', 'Zürich', 'Schweiz', 'Hans Muster', '044 123 45 67', '044 123 45 68', 'Bilanzo', 'info@muster-handels.ch', '3400', '3410', 0, 'Mand_1.mdb', 'HM', 'Rechnung', 'A-Post', '30 Tage netto', '1100', 'Stk', '3000', '0', 'MW81', 'Hauptlager', '1025', 2, '2043', '1000', 'CH44 3199 9123 0008 8901 2', '', 'Zürcher Kantonalbank', 'CHF', 1, 'CHE-123.456.788 MWST', 0);

INSERT INTO BilanzoFiles (Mandant_ID, BilanzoFile, Von_Datum, Bis_Datum) VALUES
  (1, 'Muster2025.aci', '2025-01-01', '2025-12-31'),
  (1, 'Muster2026.aci', '2026-01-01', '2026-12-31');

INSERT INTO DokVorlagen (MandNr, Dateiname, Buchungstyp, VORLTYP) VALUES
  (1, 'Offerte', 'Offerte', 'OFFER'),
  (1, 'Auftragsbestätigung', 'Auftragsbestätigung', 'ORDCONF'),
  (1, 'Lieferschein', 'Lieferschein', 'BILLOFDEL'),
  (1, 'Rechnung', 'Rechnung', 'INVOICE'),
  (1, 'Gutschrift', 'Gutschrift', 'CREDNOTE'),
  (1, 'Zahlungserinnerung', 'Mahnung', 'PAYMREM'),
  (1, 'Bestellung', 'Bestellung', 'ORDER'),
  (1, 'Brief mit Positionen', 'Dok. mit Art.daten', 'DOCWITHITEMS'),
  (1, 'Brief', 'Dok. ohne Art.daten', 'DOCWITHOUTITEMS'),
  (1, 'Adressetiketten', 'Etikette', 'ADRLABEL');
