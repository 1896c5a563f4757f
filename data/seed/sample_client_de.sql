-- The sample client (client 1, "Muster Handels AG"): German texts
-- Loaded after countries_de.sql into a new client database (seedgen client).
-- Conventions: amounts through amt('...') (stored as ten-thousandths), yes/no as 0 / -1,
-- address dates as dd.mm.yyyy text. Post and KONTEN stay empty: the program loads the
-- postal codes on the first start. HEAD and POSI are filled afterwards by tools/sampledocs
-- from sample_documents.tsv, through the program's own saving.

-- Auxiliary tables. STSATZ accounts carry the leading blank of the account-number
-- convention (" 2200"); the VAT rates are those of Switzerland, the accounts those of
-- the sample client's accounting files.
INSERT INTO Anrede (Anrede, Briefanrede) VALUES
  ('[keine]', ''),
  ('Herr', 'Sehr geehrter Herr'),
  ('Frau', 'Sehr geehrte Frau'),
  ('Firma', 'Sehr geehrte Damen und Herren'),
  ('Herr Dr.', 'Sehr geehrter Herr Dr.'),
  ('Frau Dr.', 'Sehr geehrte Frau Dr.'),
  ('Herr Prof. Dr.', 'Sehr geehrter Herr Prof. Dr.'),
  ('Frau Prof. Dr.', 'Sehr geehrte Frau Prof. Dr.'),
  ('Familie', 'Sehr geehrte Familie');

INSERT INTO Versandart (Bezeichnung) VALUES
  ('A-Post'),
  ('B-Post'),
  ('PostPac Priority'),
  ('PostPac Economy'),
  ('Kurier'),
  ('Spedition'),
  ('Abholung durch Kunde'),
  ('Lieferung durch uns');

INSERT INTO Zahlbed (Text) VALUES
  ('30 Tage netto'),
  ('10 Tage netto'),
  ('60 Tage netto'),
  ('Zahlbar sofort netto'),
  ('10 Tage 2% Skonto, 30 T. netto'),
  ('Vorauskasse'),
  ('Barzahlung bei Abholung');

-- UnitCode: the UN/ECE Recommendation 20 code of the unit in electronic invoices.
INSERT INTO MgEinheit (BezeichnungD, UnitCode) VALUES
  ('Stk', 'H87'),
  ('Std', 'HUR'),
  ('Pkg', 'XPK'),
  ('m', 'MTR'),
  ('kg', 'KGM'),
  ('Lizenz', 'C62'),
  ('Monat', 'MON'),
  ('Pausch.', 'LS'),
  ('Tag', 'DAY');

INSERT INTO Lagerort (Bezeichnung) VALUES
  ('Hauptlager'),
  ('Lager Nord'),
  ('Regal A'),
  ('Regal B'),
  ('Aussenlager');

INSERT INTO STSATZ (ID, Prozent, Konto, Saldosteuersatz, SdoStProzent) VALUES
  ('MW81', 8.1, ' 2200', 0, NULL),
  ('MW38', 3.8, ' 2200', 0, NULL),
  ('MW26', 2.6, ' 2201', 0, NULL),
  ('MW0', 0, ' 2200', 0, NULL);

-- Addresses 1001-1020 are customers (sales area C Switzerland/Liechtenstein, A Germany/
-- Austria), 1021-1025 are vendors named by the items as preferred vendor (BezeichnungF1).
INSERT INTO Adressen (KundenNr, Anrede, Vorname, Name, Firma, DebiKto, Strasse, Strasse2, PLZ, Ort, [ABC-Kunde], Land, Telefon1, Telefon2, Telefax, eMail, Briefanrede, VPcode, PositionenRabatt, Konditionen, Memo, Benutzerdefiniert1, Benutzerdefiniert2, Benutzerdefiniert3, Benutzerdefiniert4, Bearbeitung, Mutation) VALUES
  ('1001', 'Herr', 'Thomas', 'Keller', 'Schreinerei Keller AG', 1100, 'Werkstrasse 14', '', 'CH-8400', 'Winterthur', 'C', ' ', '052 213 45 67', '079 345 12 89', '052 213 45 68', 't.keller@schreinerei-keller.ch', 'Sehr geehrter Herr Keller', '1', 0, '30 Tage netto', 'Lieferungen bitte nur vormittags.', 'Handwerk', 'SK', 'Kunde seit 2019', 'Newsletter', '12.03.2019', '02.02.2026'),
  ('1002', 'Herr Dr.', 'Peter', 'Brunner', 'Arztpraxis Dr. Brunner', 1100, 'Spitalgasse 28', '', 'CH-3011', 'Bern', 'C', ' ', '031 311 22 33', '', '031 311 22 34', 'praxis@dr-brunner.ch', 'Sehr geehrter Herr Dr. Brunner', '1', 0, '30 Tage netto', 'Supportvertrag Basic seit Januar 2023.', 'Gesundheitswesen', 'RB', 'Kunde seit 2021', '', '08.06.2021', '15.01.2026'),
  ('1003', 'Frau', 'Andrea', 'Meier', 'Treuhand Meier GmbH', 1100, 'Pilatusstrasse 41', 'Postfach', 'CH-6003', 'Luzern', 'C', ' ', '041 210 55 66', '079 412 33 10', '', 'a.meier@treuhand-meier.ch', 'Sehr geehrte Frau Meier', '1', 5, '10 Tage 2% Skonto, 30 T. netto', 'Empfiehlt uns ihren Mandanten weiter. 5% Rabatt auf alle Positionen.', 'Treuhand', 'SK', 'Kunde seit 2018', 'Newsletter', '21.11.2018', '10.12.2025'),
  ('1004', 'Firma', '', '', 'Wohnbaugenossenschaft Sonnenhalde', 1100, 'Oberlandstrasse 78', 'Verwaltung', 'CH-8610', 'Uster', 'C', ' ', '044 940 12 34', '', '', 'verwaltung@wbg-sonnenhalde.ch', 'Sehr geehrte Damen und Herren', '1', 0, '30 Tage netto', 'Rechnungen nur per E-Mail.', 'Immobilien', 'RB', 'Kunde seit 2022', '', '03.02.2022', '03.02.2022'),
  ('1005', 'Herr', 'Marco', 'Rossi', 'Studio Rossi Architetti SA', 1100, 'Via Nassa 12', '', 'CH-6900', 'Lugano', 'C', ' ', '091 923 45 67', '', '091 923 45 68', 'm.rossi@studio-rossi.ch', 'Sehr geehrter Herr Rossi', '1', 0, '30 Tage netto', 'Korrespondenz auf Deutsch oder Italienisch.', 'Architektur', 'SK', 'Kunde seit 2020', '', '17.09.2020', '04.11.2025'),
  ('1006', 'Frau', 'Sophie', 'Dubois', 'Dubois Conseil Sàrl', 1100, 'Avenue de la Gare 10', '', 'CH-1003', 'Lausanne', 'C', ' ', '021 320 45 67', '', '', 's.dubois@dubois-conseil.ch', 'Sehr geehrte Frau Dubois', '1', 0, '30 Tage netto', 'Korrespondenz auf Französisch.', 'Beratung', 'RB', 'Kunde seit 2023', '', '05.04.2023', '05.04.2023'),
  ('1007', 'Herr', 'Lukas', 'Schmid', ' ', 1100, 'Rosenbergstrasse 45', '', 'CH-9000', 'St. Gallen', 'C', ' ', '071 222 34 56', '079 555 66 77', '', 'lukas.schmid@bluewin.ch', 'Sehr geehrter Herr Schmid', '1', 0, 'Zahlbar sofort netto', 'Privatkunde.', 'Privat', 'SK', 'Kunde seit 2024', '', '22.01.2024', '14.08.2025'),
  ('1008', 'Frau Dr.', 'Claudia', 'Frei', 'Zahnarztpraxis Dr. Frei', 1100, 'Steinenvorstadt 33', '', 'CH-4051', 'Basel', 'C', ' ', '061 271 88 99', '', '061 271 88 90', 'info@zahnarzt-frei.ch', 'Sehr geehrte Frau Dr. Frei', '1', 0, '30 Tage netto', 'Wartung jeweils Mittwochnachmittag (Praxis geschlossen).', 'Gesundheitswesen', 'RB', 'Kunde seit 2020', '', '11.05.2020', '20.02.2026'),
  ('1009', 'Herr', 'Martin', 'Huber', 'Bäckerei Huber AG', 1100, 'Poststrasse 8', '', 'CH-7000', 'Chur', 'C', ' ', '081 252 11 22', '', '', 'm.huber@baeckerei-huber.ch', 'Sehr geehrter Herr Huber', '1', 0, '10 Tage netto', '', 'Gastronomie', 'SK', 'Kunde seit 2021', '', '30.08.2021', '30.08.2021'),
  ('1010', 'Herr', 'Daniel', 'Zürcher', 'Garage Zürcher AG', 1100, 'Buchserstrasse 20', '', 'CH-5000', 'Aarau', 'C', ' ', '062 822 33 44', '079 208 44 55', '062 822 33 45', 'd.zuercher@garage-zuercher.ch', 'Sehr geehrter Herr Zürcher', '1', 5, '30 Tage netto', 'Treuerabatt 5%.', 'Autogewerbe', 'RB', 'Kunde seit 2017', 'Newsletter', '14.02.2017', '09.01.2026'),
  ('1011', 'Frau', 'Laura', 'Steiner', ' ', 1100, 'Seefeldstrasse 120', '', 'CH-8008', 'Zürich', 'C', ' ', '044 381 22 33', '078 901 23 45', '', 'laura.steiner@gmx.ch', 'Sehr geehrte Frau Steiner', '1', 0, 'Zahlbar sofort netto', 'Privatkundin, Heimbüro.', 'Privat', 'SK', 'Kunde seit 2025', '', '07.03.2025', '07.03.2025'),
  ('1012', 'Herr', 'Stefan', 'Wyss', 'Hotel Seeblick AG', 1100, 'Hofstettenstrasse 20', '', 'CH-3600', 'Thun', 'C', ' ', '033 222 44 55', '', '033 222 44 56', 's.wyss@hotel-seeblick.ch', 'Sehr geehrter Herr Wyss', '1', 5, '30 Tage netto', 'Supportvertrag Premium, 12 Arbeitsplätze. Rezeption ist 24 h erreichbar.', 'Hotellerie', 'RB', 'Kunde seit 2019', 'Newsletter', '19.07.2019', '28.01.2026'),
  ('1013', 'Herr', 'Reto', 'Büchel', 'Rheintal Consulting Anstalt', 1100, 'Äulestrasse 30', '', 'FL-9490', 'Vaduz', 'C', 'Liechtenstein', '+423 232 45 67', '', '', 'r.buechel@rheintal-consulting.li', 'Sehr geehrter Herr Büchel', '1', 0, '30 Tage netto', 'Liechtenstein: MWST wie Inland (Zollvertrag).', 'Beratung', 'SK', 'Kunde seit 2022', '', '12.10.2022', '12.10.2022'),
  ('1014', 'Herr', 'Michael', 'Wagner', 'Wagner Elektrotechnik GmbH', 1100, 'Sendlinger Straße 12', '', 'D-80331', 'München', 'A', 'Deutschland', '+49 89 2601934', '+49 171 4455667', '+49 89 2601935', 'm.wagner@wagner-elektro.de', 'Sehr geehrter Herr Wagner', '2', 0, '30 Tage netto', 'Wiederverkäufer: Preisstufe VP 2.', 'Elektrotechnik', 'RB', 'Kunde seit 2020', '', '02.12.2020', '18.11.2025'),
  ('1015', 'Frau', 'Julia', 'Becker', 'Becker & Partner Steuerberater', 1100, 'Chausseestraße 15', '', 'D-10115', 'Berlin', 'A', 'Deutschland', '+49 30 28034455', '', '+49 30 28034456', 'j.becker@becker-partner.de', 'Sehr geehrte Frau Becker', '1', 0, '10 Tage 2% Skonto, 30 T. netto', '', 'Treuhand', 'SK', 'Kunde seit 2023', '', '27.06.2023', '01.09.2025'),
  ('1016', 'Firma', '', '', 'Hanse Logistik GmbH', 1100, 'Ferdinandstraße 25', 'Einkauf', 'D-20095', 'Hamburg', 'A', 'Deutschland', '+49 40 32508870', '', '', 'einkauf@hanse-logistik.de', 'Sehr geehrte Damen und Herren', '2', 10, '60 Tage netto', 'Rahmenvertrag 2025: 10% Rabatt auf alle Positionen (Jahresvolumen CHF 50''000).', 'Logistik', 'RB', 'Kunde seit 2024', '', '15.01.2024', '06.01.2025'),
  ('1017', 'Herr', 'Felix', 'Hoffmann', ' ', 1100, 'Rosgartenstraße 12', '', 'D-78462', 'Konstanz', 'A', 'Deutschland', '+49 7531 987654', '', '', 'felix.hoffmann@web.de', 'Sehr geehrter Herr Hoffmann', '1', 0, 'Vorauskasse', 'Lieferung nur gegen Vorauskasse.', 'Privat', 'SK', 'Kunde seit 2025', '', '03.06.2025', '03.06.2025'),
  ('1018', 'Herr', 'Andreas', 'Gruber', 'Gruber Immobilien GmbH', 1100, 'Kärntner Straße 21', '', 'A-1010', 'Wien', 'A', 'Österreich', '+43 1 5123456', '+43 664 1234567', '+43 1 5123457', 'a.gruber@gruber-immobilien.at', 'Sehr geehrter Herr Gruber', '1', 5, '30 Tage netto', '', 'Immobilien', 'RB', 'Kunde seit 2021', '', '09.09.2021', '22.10.2025'),
  ('1019', 'Frau', 'Elisabeth', 'Pichler', 'Pichler Reisen KG', 1100, 'Getreidegasse 14', '', 'A-5020', 'Salzburg', 'A', 'Österreich', '+43 662 841234', '', '', 'e.pichler@pichler-reisen.at', 'Sehr geehrte Frau Pichler', '1', 0, '30 Tage netto', 'Hauptsaison Juni bis September: Termine frühzeitig vereinbaren.', 'Tourismus', 'SK', 'Kunde seit 2022', 'Newsletter', '25.04.2022', '13.03.2025'),
  ('1020', 'Herr', 'Georg', 'Moser', 'Tischlerei Moser', 1100, 'Museumstraße 18', '', 'A-6020', 'Innsbruck', 'A', 'Österreich', '+43 512 587766', '', '', 'g.moser@tischlerei-moser.at', 'Sehr geehrter Herr Moser', '1', 0, '10 Tage netto', '', 'Handwerk', 'RB', 'Kunde seit 2023', '', '16.11.2023', '16.11.2023'),
  ('1021', 'Herr', 'Urs', 'Baumann', 'Bürotech Vertriebs AG', 0, 'Industriestrasse 5', '', 'CH-8152', 'Glattbrugg', 'C', ' ', '044 809 55 00', '', '044 809 55 01', 'bestellung@buerotech.ch', 'Sehr geehrter Herr Baumann', '1', 0, '30 Tage netto', 'Büromaterial und Verpflegung. Unsere Kundennummer bei Bürotech: 40512.', 'Lieferant', 'HM', 'Lieferant seit 2016', '', '04.01.2016', '11.11.2025'),
  ('1022', 'Frau', 'Nicole', 'Arnold', 'Alpin IT Distribution AG', 0, 'Baarerstrasse 75', '', 'CH-6300', 'Zug', 'C', ' ', '041 710 20 30', '', '', 'orders@alpin-it.ch', 'Sehr geehrte Frau Arnold', '1', 0, '30 Tage netto', 'IT-Hardware und Software-Lizenzen.', 'Lieferant', 'HM', 'Lieferant seit 2016', '', '04.01.2016', '19.02.2026'),
  ('1023', 'Herr', 'Jens', 'Krüger', 'NetCom Handels GmbH', 0, 'Königstraße 40', '', 'D-70173', 'Stuttgart', 'A', 'Deutschland', '+49 711 2299400', '', '+49 711 2299401', 'vertrieb@netcom-handel.de', 'Sehr geehrter Herr Krüger', '1', 0, '30 Tage netto', 'Netzwerkkomponenten. Lieferfrist ca. 5 Arbeitstage.', 'Lieferant', 'HM', 'Lieferant seit 2019', '', '28.05.2019', '07.07.2025'),
  ('1024', 'Firma', '', '', 'Druckwerk Service GmbH', 0, 'Landstraße 49', '', 'A-4020', 'Linz', 'A', 'Österreich', '+43 732 776655', '', '', 'office@druckwerk-service.at', 'Sehr geehrte Damen und Herren', '1', 0, '30 Tage netto', 'Drucker, Toner und Verbrauchsmaterial.', 'Lieferant', 'HM', 'Lieferant seit 2020', '', '13.01.2020', '13.01.2020'),
  ('1025', '[keine]', '', '', 'Buchhandlung Lindenhof AG', 0, 'Rennweg 26', '', 'CH-8001', 'Zürich', 'C', ' ', '044 211 33 44', '', '', 'info@buchhandlung-lindenhof.ch', '', '1', 0, '30 Tage netto', 'Fachbücher.', 'Lieferant', 'HM', 'Lieferant seit 2021', '', '01.03.2021', '01.03.2021');

-- Items 2001-2034 are goods (revenue account 3000), 2035-2043 services (3200). The stock
-- fields are named for other things: Reserviert holds the minimum stock, Verkauft the
-- target stock and BonusProzent the need (target less stock). BezeichnungF3 and
-- MengenEinheitF hold the revenue accounts for EU deliveries and export.
INSERT INTO Artikel (ArtikelNr, BezeichnungD1, BezeichnungD2, BezeichnungD3, Lagerort, LagerVerbuchung, MengenEinheitD, Lagerbestand, Reserviert, Verkauft, BonusProzent, VP1, VP2, ErtragsKonto, Kostenstelle, MwstCode, EPaktuell, EPmix, BezeichnungF1, BezeichnungF2, BezeichnungF3, MengenEinheitF, [Rabattgewähren]) VALUES
  ('2001', 'Kopierpapier A4 80 g/m²', '500 Blatt, weiss', 'FSC-zertifiziert', 'Regal A', -1, 'Pkg', 180, 100, 300, 120, amt('6.90'), amt('5.90'), '3000', 10, 'MW81', amt('3.80'), amt('3.72'), '1021', 'BT-10080', '3400', '3410', -1),
  ('2002', 'Kopierpapier A3 80 g/m²', '500 Blatt, weiss', 'FSC-zertifiziert', 'Regal A', -1, 'Pkg', 24, 10, 40, 16, amt('14.50'), amt('12.90'), '3000', 10, 'MW81', amt('8.20'), amt('8.05'), '1021', 'BT-10380', '3400', '3410', -1),
  ('2003', 'Bundesordner A4, 8 cm', 'Karton, blau', '', 'Regal A', -1, 'Stk', 140, 50, 200, 60, amt('4.90'), amt('4.20'), '3000', 10, 'MW81', amt('2.30'), amt('2.28'), '1021', 'BT-20818', '3400', '3410', -1),
  ('2004', 'Bundesordner A4, 4 cm', 'Karton, blau', '', 'Regal A', -1, 'Stk', 35, 40, 120, 85, amt('4.50'), amt('3.90'), '3000', 10, 'MW81', amt('2.10'), amt('2.10'), '1021', 'BT-20418', '3400', '3410', -1),
  ('2005', 'Kugelschreiber blau', 'Packung à 10 Stück', 'Druckmechanik, Mine M', 'Regal B', -1, 'Pkg', 60, 20, 80, 20, amt('12.50'), amt('10.90'), '3000', 10, 'MW81', amt('6.40'), amt('6.35'), '1021', 'BT-30110', '3400', '3410', -1),
  ('2006', 'Bleistift HB', 'Packung à 12 Stück', '', 'Regal B', -1, 'Pkg', 45, 15, 50, 5, amt('9.80'), amt('8.50'), '3000', 10, 'MW81', amt('4.90'), amt('4.90'), '1021', 'BT-30212', '3400', '3410', -1),
  ('2007', 'Haftnotizen 76 x 76 mm', 'Packung à 12 Blöcke', 'gelb, 100 Blatt pro Block', 'Regal B', -1, 'Pkg', 30, 20, 60, 30, amt('18.90'), amt('16.50'), '3000', 10, 'MW81', amt('10.20'), amt('10.10'), '1021', 'BT-31276', '3400', '3410', -1),
  ('2008', 'Briefumschläge C5', 'mit Fenster rechts', 'Packung à 500 Stück', 'Hauptlager', -1, 'Pkg', 12, 5, 20, 8, amt('39.00'), amt('34.00'), '3000', 10, 'MW81', amt('21.50'), amt('21.20'), '1021', 'BT-40500', '3400', '3410', -1),
  ('2009', 'Heftgerät', 'bis 30 Blatt', 'Metall, schwarz', 'Regal B', -1, 'Stk', 8, 5, 15, 7, amt('24.90'), amt('21.50'), '3000', 10, 'MW81', amt('13.80'), amt('13.80'), '1021', 'BT-50030', '3400', '3410', -1),
  ('2010', 'Heftklammern 24/6', 'Packung à 1000 Stück', '', 'Regal B', -1, 'Pkg', 90, 30, 100, 10, amt('3.20'), amt('2.80'), '3000', 10, 'MW81', amt('1.40'), amt('1.38'), '1021', 'BT-50246', '3400', '3410', -1),
  ('2011', 'Klarsichtmappen A4', 'Packung à 100 Stück', 'PP, farblos', 'Regal A', -1, 'Pkg', 18, 10, 30, 12, amt('15.90'), amt('13.90'), '3000', 10, 'MW81', amt('8.60'), amt('8.60'), '1021', 'BT-60100', '3400', '3410', -1),
  ('2012', 'Etiketten 70 x 36 mm', '100 Blatt à 24 Etiketten', 'für Laser- und Tintendrucker', 'Regal A', -1, 'Pkg', 6, 8, 20, 14, amt('29.50'), amt('25.90'), '3000', 10, 'MW81', amt('16.90'), amt('16.60'), '1021', 'BT-70036', '3400', '3410', -1),
  ('2013', 'Kaffeebohnen Crema', 'Röstung mittel', 'Arabica/Robusta', 'Lager Nord', -1, 'kg', 25, 10, 40, 15, amt('24.50'), amt('21.90'), '3000', 10, 'MW26', amt('14.20'), amt('14.05'), '1021', 'BT-90100', '3400', '3410', -1),
  ('2014', 'Mineralwasser ohne Kohlensäure', '6 x 1.5 l', '', 'Lager Nord', -1, 'Pkg', 40, 20, 60, 20, amt('7.80'), amt('6.90'), '3000', 10, 'MW26', amt('4.50'), amt('4.45'), '1021', 'BT-90206', '3400', '3410', -1),
  ('2015', 'Fachbuch Buchhaltung für KMU', '4. Auflage', 'Lehrmittel, 420 Seiten', 'Aussenlager', -1, 'Stk', 12, 3, 10, -2, amt('59.00'), amt('52.00'), '3000', 10, 'MW26', amt('38.00'), amt('37.50'), '1025', 'ISBN 978-3-00-012345-6', '3400', '3410', 0),
  ('2016', 'Fachbuch MWST-Praxis Schweiz', 'Ausgabe 2025', 'mit Beispielen Saldosteuersatz', 'Aussenlager', -1, 'Stk', 4, 3, 10, 6, amt('78.00'), amt('69.00'), '3000', 10, 'MW26', amt('51.00'), amt('51.00'), '1025', 'ISBN 978-3-00-054321-0', '3400', '3410', 0),
  ('2017', 'Notebook 15.6"', 'Intel Core i5, 16 GB RAM', '512 GB SSD, Windows 11 Pro', 'Hauptlager', -1, 'Stk', 6, 2, 8, 2, amt('1290.00'), amt('1180.00'), '3000', 10, 'MW81', amt('980.00'), amt('995.00'), '1022', 'AIT-NB156-I5', '3400', '3410', -1),
  ('2018', 'Notebook 14" Business', 'Intel Core i7, 32 GB RAM', '1 TB SSD, Windows 11 Pro', 'Hauptlager', -1, 'Stk', 3, 2, 5, 2, amt('1590.00'), amt('1450.00'), '3000', 10, 'MW81', amt('1210.00'), amt('1210.00'), '1022', 'AIT-NB14-I7', '3400', '3410', -1),
  ('2019', 'Monitor 27"', 'IPS, 2560 x 1440', 'höhenverstellbar', 'Hauptlager', -1, 'Stk', 9, 4, 12, 3, amt('389.00'), amt('349.00'), '3000', 10, 'MW81', amt('270.00'), amt('274.50'), '1022', 'AIT-MON27-QHD', '3400', '3410', -1),
  ('2020', 'Monitor 24"', 'IPS, Full HD', '', 'Hauptlager', -1, 'Stk', 14, 4, 12, -2, amt('219.00'), amt('195.00'), '3000', 10, 'MW81', amt('148.00'), amt('150.20'), '1022', 'AIT-MON24-FHD', '3400', '3410', -1),
  ('2021', 'Dockingstation USB-C', '2 x HDMI, LAN, 4 x USB', 'inkl. Netzteil 100 W', 'Hauptlager', -1, 'Stk', 5, 3, 10, 5, amt('179.00'), amt('159.00'), '3000', 10, 'MW81', amt('118.00'), amt('118.00'), '1022', 'AIT-DOCK-C100', '3400', '3410', -1),
  ('2022', 'Tastatur kabellos', 'Schweizer Layout', '', 'Lager Nord', -1, 'Stk', 15, 5, 15, 0, amt('59.00'), amt('52.00'), '3000', 10, 'MW81', amt('34.00'), amt('33.80'), '1022', 'AIT-KB-CH', '3400', '3410', -1),
  ('2023', 'Maus kabellos', 'optisch, 3 Tasten', '', 'Lager Nord', -1, 'Stk', 22, 5, 20, -2, amt('39.00'), amt('34.50'), '3000', 10, 'MW81', amt('21.00'), amt('21.00'), '1022', 'AIT-MOUSE-3', '3400', '3410', -1),
  ('2024', 'Laserdrucker A4', 'monochrom, Duplex, LAN', '40 Seiten pro Minute', 'Hauptlager', -1, 'Stk', 2, 2, 4, 2, amt('329.00'), amt('295.00'), '3000', 10, 'MW81', amt('228.00'), amt('231.00'), '1024', 'DW-LJ4040', '3400', '3410', -1),
  ('2025', 'Tonerkartusche schwarz', 'für Laserdrucker 2024', 'ca. 3000 Seiten', 'Regal B', -1, 'Stk', 7, 6, 15, 8, amt('89.00'), amt('79.00'), '3000', 10, 'MW81', amt('52.00'), amt('52.40'), '1024', 'DW-TN40-BK', '3400', '3410', -1),
  ('2026', 'Multifunktionsgerät A4 Farbe', 'Drucken, Scannen, Kopieren', 'WLAN und LAN', 'Hauptlager', -1, 'Stk', 1, 1, 3, 2, amt('649.00'), amt('589.00'), '3000', 10, 'MW81', amt('462.00'), amt('462.00'), '1024', 'DW-MFC-C460', '3400', '3410', -1),
  ('2027', 'Netzwerk-Switch 24 Port', 'Gigabit, managed', '19-Zoll-Rackmontage', 'Hauptlager', -1, 'Stk', 3, 1, 4, 1, amt('349.00'), amt('315.00'), '3000', 10, 'MW81', amt('236.00'), amt('238.00'), '1023', 'NC-SW24G-M', '3400', '3410', -1),
  ('2028', 'WLAN Access Point', 'Wi-Fi 6, PoE', 'Decken- oder Wandmontage', 'Hauptlager', -1, 'Stk', 8, 3, 10, 2, amt('189.00'), amt('169.00'), '3000', 10, 'MW81', amt('124.00'), amt('125.10'), '1023', 'NC-AP6-POE', '3400', '3410', -1),
  ('2029', 'Patchkabel Cat. 6, 5 m', 'RJ45, grau', '', 'Regal B', -1, 'Stk', 48, 20, 60, 12, amt('12.90'), amt('10.90'), '3000', 10, 'MW81', amt('4.80'), amt('4.75'), '1023', 'NC-PC6-5G', '3400', '3410', -1),
  ('2030', 'Netzwerkkabel Cat. 7', 'Verlegekabel, Meterware', '', 'Aussenlager', -1, 'm', 410, 100, 500, 90, amt('2.40'), amt('2.10'), '3000', 10, 'MW81', amt('0.95'), amt('0.93'), '1023', 'NC-VK7-100', '3400', '3410', -1),
  ('2031', 'USV 1500 VA', 'Line-Interactive, 900 W', 'Tower, mit USB-Schnittstelle', 'Hauptlager', -1, 'Stk', 2, 1, 3, 1, amt('459.00'), amt('415.00'), '3000', 10, 'MW81', amt('318.00'), amt('318.00'), '1022', 'AIT-UPS1500', '3400', '3410', -1),
  ('2032', 'Externe SSD 1 TB', 'USB-C 3.2', 'inkl. Backup-Software', 'Lager Nord', -1, 'Stk', 11, 4, 12, 1, amt('149.00'), amt('134.00'), '3000', 10, 'MW81', amt('96.00'), amt('97.30'), '1022', 'AIT-SSD1T-C', '3400', '3410', -1),
  ('2033', 'Office-Paket Standard', 'Abonnement 1 Jahr', 'pro Benutzer', ' ', 0, 'Lizenz', 0, 0, 0, 0, amt('129.00'), amt('115.00'), '3000', 10, 'MW81', amt('92.00'), amt('92.00'), '1022', 'AIT-OFF-STD-1Y', '3400', '3410', -1),
  ('2034', 'Virenschutz Business', 'Abonnement 1 Jahr', 'pro Gerät', ' ', 0, 'Lizenz', 0, 0, 0, 0, amt('49.00'), amt('43.00'), '3000', 10, 'MW81', amt('31.00'), amt('31.00'), '1022', 'AIT-AV-BIZ-1Y', '3400', '3410', -1),
  ('2035', 'Informatik-Beratung', 'nach Aufwand', '', ' ', 0, 'Std', 0, 0, 0, 0, amt('160.00'), amt('145.00'), '3200', 30, 'MW81', amt('85.00'), amt('85.00'), ' ', '', '3400', '3410', -1),
  ('2036', 'Installation und Einrichtung', 'Hard- und Software', 'nach Aufwand', ' ', 0, 'Std', 0, 0, 0, 0, amt('135.00'), amt('120.00'), '3200', 20, 'MW81', amt('75.00'), amt('75.00'), ' ', '', '3400', '3410', -1),
  ('2037', 'Support vor Ort', 'pro angebrochene Viertelstunde', '', ' ', 0, 'Std', 0, 0, 0, 0, amt('145.00'), amt('130.00'), '3200', 20, 'MW81', amt('80.00'), amt('80.00'), ' ', '', '3400', '3410', -1),
  ('2038', 'Fernwartung', 'über gesicherte Verbindung', 'pro angebrochene Viertelstunde', ' ', 0, 'Std', 0, 0, 0, 0, amt('120.00'), amt('108.00'), '3200', 20, 'MW81', amt('65.00'), amt('65.00'), ' ', '', '3400', '3410', -1),
  ('2039', 'Supportvertrag Basic', 'bis 5 Arbeitsplätze', 'Reaktionszeit 1 Arbeitstag', ' ', 0, 'Monat', 0, 0, 0, 0, amt('290.00'), amt('260.00'), '3200', 20, 'MW81', amt('150.00'), amt('150.00'), ' ', '', '3400', '3410', 0),
  ('2040', 'Supportvertrag Premium', 'bis 20 Arbeitsplätze', 'Reaktionszeit 4 Stunden', ' ', 0, 'Monat', 0, 0, 0, 0, amt('590.00'), amt('530.00'), '3200', 20, 'MW81', amt('310.00'), amt('310.00'), ' ', '', '3400', '3410', 0),
  ('2041', 'Schulung Buchhaltung', 'Tageskurs, bis 8 Personen', 'inkl. Kursunterlagen', ' ', 0, 'Tag', 0, 0, 0, 0, amt('1200.00'), amt('1080.00'), '3200', 30, 'MW81', amt('480.00'), amt('480.00'), ' ', '', '3400', '3410', -1),
  ('2042', 'Anfahrtspauschale', 'Region Zürich', '', ' ', 0, 'Pausch.', 0, 0, 0, 0, amt('60.00'), amt('60.00'), '3200', 20, 'MW81', amt('25.00'), amt('25.00'), ' ', '', '3400', '3410', 0),
  ('2043', 'Versandpauschale Ausland', 'nur für Exportlieferungen', '', ' ', 0, 'Pausch.', 0, 0, 0, 0, amt('35.00'), amt('35.00'), '3200', 10, 'MW0', amt('24.00'), amt('24.00'), ' ', '', '3400', '3410', 0);
