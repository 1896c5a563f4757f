-- The client directory "Mand.mdb" (English): the sample client 1 and its accounting files
-- in the accounting program's data directory "Bilanzo" beside the program.
-- Branche and MWStNr hold the default revenue accounts for tax-free deliveries to another
-- EU country and for export; OLEVerbindung is the 0.05 rounding switch, LagerBuchhaltung
-- the stock-keeping switch. DokVorlagen registers the sample client's document templates, the
-- English set of the files in data/templates/Mand_1.tpl (the German set is added in template
-- management); Buchungstyp holds the type's
-- display name, VORLTYP its code. The payment data put a QR-bill with a QR reference on
-- invoices (a QR-IBAN of the guidelines' examples); VatId is the seller's VAT number in
-- electronic invoices.

INSERT INTO Mandat (Nr, Name, Anschrift, PLZ, Ort, Land, Kontaktperson, Telefon, Fax, Pfad, Email, Branche, MWStNr, OLEVerbindung, DBName, UnserZeichDefault, DokTypDefault, VersandartDefault, ZahlungsbedDefault, DebitorenkontoDefault, MengenEinhDefault, ErtragsKontoDefault, KstProjDefault, MwStCodeDefault, LagerortDefault, LetzteAdressNr, LagerBuchhaltung, LetzteArtikelNr, LetzteDokumentNr, PaymentIban, PaymentHolder, PaymentBank, PaymentCurrency, PaymentCode, VatId, EInvoice) VALUES
  (1, 'Sample Trading Ltd', 'Bahnhofstrasse 12', 'CH-8001', 'Zürich', 'Switzerland', 'John Sample', '044 123 45 67', '044 123 45 68', 'Bilanzo', 'info@sample-trading.ch', '3400', '3410', 0, 'Mand_1.mdb', 'JS', 'Invoice', 'Priority mail', '30 days net', '1100', 'pcs', '3000', '0', 'MW81', 'Main warehouse', '1025', 2, '2043', '1000', 'CH44 3199 9123 0008 8901 2', '', 'Zürcher Kantonalbank', 'CHF', 1, 'CHE-123.456.788 VAT', 0);

INSERT INTO BilanzoFiles (Mandant_ID, BilanzoFile, Von_Datum, Bis_Datum) VALUES
  (1, 'Muster2025.aci', '2025-01-01', '2025-12-31'),
  (1, 'Muster2026.aci', '2026-01-01', '2026-12-31');

INSERT INTO DokVorlagen (MandNr, Dateiname, Buchungstyp, VORLTYP) VALUES
  (1, 'Offer', 'Offer', 'OFFER'),
  (1, 'Order confirmation', 'Order confirmation', 'ORDCONF'),
  (1, 'Delivery note', 'Bill of delivery', 'BILLOFDEL'),
  (1, 'Invoice', 'Invoice', 'INVOICE'),
  (1, 'Credit note', 'Credit note', 'CREDNOTE'),
  (1, 'Payment reminder', 'Payment reminder', 'PAYMREM'),
  (1, 'Purchase order', 'Order', 'ORDER'),
  (1, 'Letter with items', 'Doc. with item data', 'DOCWITHITEMS'),
  (1, 'Letter', 'Doc. without item data', 'DOCWITHOUTITEMS'),
  (1, 'Address labels', 'Address label', 'ADRLABEL');
