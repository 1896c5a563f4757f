-- The sample client (client 1, "Sample Trading Ltd"): English texts
-- Loaded after countries_en.sql into a new client database (seedgen client).
-- Conventions: amounts through amt('...') (stored as ten-thousandths), yes/no as 0 / -1,
-- address dates as dd.mm.yyyy text. Post and KONTEN stay empty: the program loads the
-- postal codes on the first start. HEAD and POSI are filled afterwards by tools/sampledocs
-- from sample_documents.tsv, through the program's own saving.

-- Auxiliary tables. STSATZ accounts carry the leading blank of the account-number
-- convention (" 2200"); the VAT rates are those of Switzerland, the accounts those of
-- the sample client's accounting files.
INSERT INTO Anrede (Anrede, Briefanrede) VALUES
  ('[none]', ''),
  ('Mr', 'Dear Mr'),
  ('Mrs', 'Dear Mrs'),
  ('Ms', 'Dear Ms'),
  ('Company', 'Dear Sir or Madam'),
  ('Dr', 'Dear Dr'),
  ('Prof.', 'Dear Professor');

INSERT INTO Versandart (Bezeichnung) VALUES
  ('Priority mail'),
  ('Economy mail'),
  ('Parcel, priority'),
  ('Parcel, economy'),
  ('Courier'),
  ('Freight forwarder'),
  ('Collection by customer'),
  ('Delivered by us');

INSERT INTO Zahlbed (Text) VALUES
  ('30 days net'),
  ('10 days net'),
  ('60 days net'),
  ('Due immediately, net'),
  ('10 days 2% disc., 30 days net'),
  ('Payment in advance'),
  ('Cash on collection');

-- UnitCode: the UN/ECE Recommendation 20 code of the unit in electronic invoices.
INSERT INTO MgEinheit (BezeichnungD, UnitCode) VALUES
  ('pcs', 'H87'),
  ('h', 'HUR'),
  ('pkg', 'XPK'),
  ('m', 'MTR'),
  ('kg', 'KGM'),
  ('licence', 'C62'),
  ('month', 'MON'),
  ('flat', 'LS'),
  ('day', 'DAY');

INSERT INTO Lagerort (Bezeichnung) VALUES
  ('Main warehouse'),
  ('North warehouse'),
  ('Shelf A'),
  ('Shelf B'),
  ('External store');

INSERT INTO STSATZ (ID, Prozent, Konto, Saldosteuersatz, SdoStProzent) VALUES
  ('MW81', 8.1, ' 2200', 0, NULL),
  ('MW38', 3.8, ' 2200', 0, NULL),
  ('MW26', 2.6, ' 2201', 0, NULL),
  ('MW0', 0, ' 2200', 0, NULL);

-- Addresses 1001-1020 are customers (sales area C Switzerland/Liechtenstein, A Germany/
-- Austria), 1021-1025 are vendors named by the items as preferred vendor (BezeichnungF1).
INSERT INTO Adressen (KundenNr, Anrede, Vorname, Name, Firma, DebiKto, Strasse, Strasse2, PLZ, Ort, [ABC-Kunde], Land, Telefon1, Telefon2, Telefax, eMail, Briefanrede, VPcode, PositionenRabatt, Konditionen, Memo, Benutzerdefiniert1, Benutzerdefiniert2, Benutzerdefiniert3, Benutzerdefiniert4, Bearbeitung, Mutation) VALUES
  ('1001', 'Mr', 'Thomas', 'Keller', 'Schreinerei Keller AG', 1100, 'Werkstrasse 14', '', 'CH-8400', 'Winterthur', 'C', ' ', '052 213 45 67', '079 345 12 89', '052 213 45 68', 't.keller@schreinerei-keller.ch', 'Dear Mr Keller', '1', 0, '30 days net', 'Deliveries in the morning only, please.', 'Crafts', 'SK', 'Customer since 2019', 'Newsletter', '12.03.2019', '02.02.2026'),
  ('1002', 'Dr', 'Peter', 'Brunner', 'Arztpraxis Dr. Brunner', 1100, 'Spitalgasse 28', '', 'CH-3011', 'Bern', 'C', ' ', '031 311 22 33', '', '031 311 22 34', 'praxis@dr-brunner.ch', 'Dear Dr Brunner', '1', 0, '30 days net', 'Basic support contract since January 2023.', 'Healthcare', 'RB', 'Customer since 2021', '', '08.06.2021', '15.01.2026'),
  ('1003', 'Ms', 'Andrea', 'Meier', 'Treuhand Meier GmbH', 1100, 'Pilatusstrasse 41', 'P.O. Box', 'CH-6003', 'Luzern', 'C', ' ', '041 210 55 66', '079 412 33 10', '', 'a.meier@treuhand-meier.ch', 'Dear Ms Meier', '1', 5, '10 days 2% disc., 30 days net', 'Recommends us to her clients. 5% discount on every line.', 'Fiduciary', 'SK', 'Customer since 2018', 'Newsletter', '21.11.2018', '10.12.2025'),
  ('1004', 'Company', '', '', 'Wohnbaugenossenschaft Sonnenhalde', 1100, 'Oberlandstrasse 78', 'Administration', 'CH-8610', 'Uster', 'C', ' ', '044 940 12 34', '', '', 'verwaltung@wbg-sonnenhalde.ch', 'Dear Sir or Madam', '1', 0, '30 days net', 'Invoices by e-mail only.', 'Real estate', 'RB', 'Customer since 2022', '', '03.02.2022', '03.02.2022'),
  ('1005', 'Mr', 'Marco', 'Rossi', 'Studio Rossi Architetti SA', 1100, 'Via Nassa 12', '', 'CH-6900', 'Lugano', 'C', ' ', '091 923 45 67', '', '091 923 45 68', 'm.rossi@studio-rossi.ch', 'Dear Mr Rossi', '1', 0, '30 days net', 'Correspondence in German or Italian.', 'Architecture', 'SK', 'Customer since 2020', '', '17.09.2020', '04.11.2025'),
  ('1006', 'Ms', 'Sophie', 'Dubois', 'Dubois Conseil Sàrl', 1100, 'Avenue de la Gare 10', '', 'CH-1003', 'Lausanne', 'C', ' ', '021 320 45 67', '', '', 's.dubois@dubois-conseil.ch', 'Dear Ms Dubois', '1', 0, '30 days net', 'Correspondence in French.', 'Consulting', 'RB', 'Customer since 2023', '', '05.04.2023', '05.04.2023'),
  ('1007', 'Mr', 'Lukas', 'Schmid', ' ', 1100, 'Rosenbergstrasse 45', '', 'CH-9000', 'St. Gallen', 'C', ' ', '071 222 34 56', '079 555 66 77', '', 'lukas.schmid@bluewin.ch', 'Dear Mr Schmid', '1', 0, 'Due immediately, net', 'Private customer.', 'Private', 'SK', 'Customer since 2024', '', '22.01.2024', '14.08.2025'),
  ('1008', 'Dr', 'Claudia', 'Frei', 'Zahnarztpraxis Dr. Frei', 1100, 'Steinenvorstadt 33', '', 'CH-4051', 'Basel', 'C', ' ', '061 271 88 99', '', '061 271 88 90', 'info@zahnarzt-frei.ch', 'Dear Dr Frei', '1', 0, '30 days net', 'Maintenance on Wednesday afternoons (practice closed).', 'Healthcare', 'RB', 'Customer since 2020', '', '11.05.2020', '20.02.2026'),
  ('1009', 'Mr', 'Martin', 'Huber', 'Bäckerei Huber AG', 1100, 'Poststrasse 8', '', 'CH-7000', 'Chur', 'C', ' ', '081 252 11 22', '', '', 'm.huber@baeckerei-huber.ch', 'Dear Mr Huber', '1', 0, '10 days net', '', 'Food and catering', 'SK', 'Customer since 2021', '', '30.08.2021', '30.08.2021'),
  ('1010', 'Mr', 'Daniel', 'Zürcher', 'Garage Zürcher AG', 1100, 'Buchserstrasse 20', '', 'CH-5000', 'Aarau', 'C', ' ', '062 822 33 44', '079 208 44 55', '062 822 33 45', 'd.zuercher@garage-zuercher.ch', 'Dear Mr Zürcher', '1', 5, '30 days net', 'Loyalty discount 5%.', 'Motor trade', 'RB', 'Customer since 2017', 'Newsletter', '14.02.2017', '09.01.2026'),
  ('1011', 'Ms', 'Laura', 'Steiner', ' ', 1100, 'Seefeldstrasse 120', '', 'CH-8008', 'Zürich', 'C', ' ', '044 381 22 33', '078 901 23 45', '', 'laura.steiner@gmx.ch', 'Dear Ms Steiner', '1', 0, 'Due immediately, net', 'Private customer, home office.', 'Private', 'SK', 'Customer since 2025', '', '07.03.2025', '07.03.2025'),
  ('1012', 'Mr', 'Stefan', 'Wyss', 'Hotel Seeblick AG', 1100, 'Hofstettenstrasse 20', '', 'CH-3600', 'Thun', 'C', ' ', '033 222 44 55', '', '033 222 44 56', 's.wyss@hotel-seeblick.ch', 'Dear Mr Wyss', '1', 5, '30 days net', 'Premium support contract, 12 workstations. Reception open 24 hours.', 'Hotels', 'RB', 'Customer since 2019', 'Newsletter', '19.07.2019', '28.01.2026'),
  ('1013', 'Mr', 'Reto', 'Büchel', 'Rheintal Consulting Anstalt', 1100, 'Äulestrasse 30', '', 'FL-9490', 'Vaduz', 'C', 'Liechtenstein', '+423 232 45 67', '', '', 'r.buechel@rheintal-consulting.li', 'Dear Mr Büchel', '1', 0, '30 days net', 'Liechtenstein: VAT as in Switzerland (customs treaty).', 'Consulting', 'SK', 'Customer since 2022', '', '12.10.2022', '12.10.2022'),
  ('1014', 'Mr', 'Michael', 'Wagner', 'Wagner Elektrotechnik GmbH', 1100, 'Sendlinger Straße 12', '', 'D-80331', 'München', 'A', 'Germany', '+49 89 2601934', '+49 171 4455667', '+49 89 2601935', 'm.wagner@wagner-elektro.de', 'Dear Mr Wagner', '2', 0, '30 days net', 'Reseller: price level SP 2.', 'Electrical engineering', 'RB', 'Customer since 2020', '', '02.12.2020', '18.11.2025'),
  ('1015', 'Ms', 'Julia', 'Becker', 'Becker & Partner Steuerberater', 1100, 'Chausseestraße 15', '', 'D-10115', 'Berlin', 'A', 'Germany', '+49 30 28034455', '', '+49 30 28034456', 'j.becker@becker-partner.de', 'Dear Ms Becker', '1', 0, '10 days 2% disc., 30 days net', '', 'Fiduciary', 'SK', 'Customer since 2023', '', '27.06.2023', '01.09.2025'),
  ('1016', 'Company', '', '', 'Hanse Logistik GmbH', 1100, 'Ferdinandstraße 25', 'Purchasing', 'D-20095', 'Hamburg', 'A', 'Germany', '+49 40 32508870', '', '', 'einkauf@hanse-logistik.de', 'Dear Sir or Madam', '2', 10, '60 days net', 'Framework contract 2025: 10% discount on every line (annual volume CHF 50''000).', 'Logistics', 'RB', 'Customer since 2024', '', '15.01.2024', '06.01.2025'),
  ('1017', 'Mr', 'Felix', 'Hoffmann', ' ', 1100, 'Rosgartenstraße 12', '', 'D-78462', 'Konstanz', 'A', 'Germany', '+49 7531 987654', '', '', 'felix.hoffmann@web.de', 'Dear Mr Hoffmann', '1', 0, 'Payment in advance', 'Delivery only against payment in advance.', 'Private', 'SK', 'Customer since 2025', '', '03.06.2025', '03.06.2025'),
  ('1018', 'Mr', 'Andreas', 'Gruber', 'Gruber Immobilien GmbH', 1100, 'Kärntner Straße 21', '', 'A-1010', 'Wien', 'A', 'Austria', '+43 1 5123456', '+43 664 1234567', '+43 1 5123457', 'a.gruber@gruber-immobilien.at', 'Dear Mr Gruber', '1', 5, '30 days net', '', 'Real estate', 'RB', 'Customer since 2021', '', '09.09.2021', '22.10.2025'),
  ('1019', 'Ms', 'Elisabeth', 'Pichler', 'Pichler Reisen KG', 1100, 'Getreidegasse 14', '', 'A-5020', 'Salzburg', 'A', 'Austria', '+43 662 841234', '', '', 'e.pichler@pichler-reisen.at', 'Dear Ms Pichler', '1', 0, '30 days net', 'High season June to September: book appointments early.', 'Tourism', 'SK', 'Customer since 2022', 'Newsletter', '25.04.2022', '13.03.2025'),
  ('1020', 'Mr', 'Georg', 'Moser', 'Tischlerei Moser', 1100, 'Museumstraße 18', '', 'A-6020', 'Innsbruck', 'A', 'Austria', '+43 512 587766', '', '', 'g.moser@tischlerei-moser.at', 'Dear Mr Moser', '1', 0, '10 days net', '', 'Crafts', 'RB', 'Customer since 2023', '', '16.11.2023', '16.11.2023'),
  ('1021', 'Mr', 'Urs', 'Baumann', 'Bürotech Vertriebs AG', 0, 'Industriestrasse 5', '', 'CH-8152', 'Glattbrugg', 'C', ' ', '044 809 55 00', '', '044 809 55 01', 'bestellung@buerotech.ch', 'Dear Mr Baumann', '1', 0, '30 days net', 'Office supplies and refreshments. Our customer no. with them: 40512.', 'Vendor', 'HM', 'Vendor since 2016', '', '04.01.2016', '11.11.2025'),
  ('1022', 'Ms', 'Nicole', 'Arnold', 'Alpin IT Distribution AG', 0, 'Baarerstrasse 75', '', 'CH-6300', 'Zug', 'C', ' ', '041 710 20 30', '', '', 'orders@alpin-it.ch', 'Dear Ms Arnold', '1', 0, '30 days net', 'IT hardware and software licences.', 'Vendor', 'HM', 'Vendor since 2016', '', '04.01.2016', '19.02.2026'),
  ('1023', 'Mr', 'Jens', 'Krüger', 'NetCom Handels GmbH', 0, 'Königstraße 40', '', 'D-70173', 'Stuttgart', 'A', 'Germany', '+49 711 2299400', '', '+49 711 2299401', 'vertrieb@netcom-handel.de', 'Dear Mr Krüger', '1', 0, '30 days net', 'Network components. Delivery time about 5 working days.', 'Vendor', 'HM', 'Vendor since 2019', '', '28.05.2019', '07.07.2025'),
  ('1024', 'Company', '', '', 'Druckwerk Service GmbH', 0, 'Landstraße 49', '', 'A-4020', 'Linz', 'A', 'Austria', '+43 732 776655', '', '', 'office@druckwerk-service.at', 'Dear Sir or Madam', '1', 0, '30 days net', 'Printers, toner and consumables.', 'Vendor', 'HM', 'Vendor since 2020', '', '13.01.2020', '13.01.2020'),
  ('1025', '[none]', '', '', 'Buchhandlung Lindenhof AG', 0, 'Rennweg 26', '', 'CH-8001', 'Zürich', 'C', ' ', '044 211 33 44', '', '', 'info@buchhandlung-lindenhof.ch', '', '1', 0, '30 days net', 'Specialist books.', 'Vendor', 'HM', 'Vendor since 2021', '', '01.03.2021', '01.03.2021');

-- Items 2001-2034 are goods (revenue account 3000), 2035-2043 services (3200). The stock
-- fields are named for other things: Reserviert holds the minimum stock, Verkauft the
-- target stock and BonusProzent the need (target less stock). BezeichnungF3 and
-- MengenEinheitF hold the revenue accounts for EU deliveries and export.
INSERT INTO Artikel (ArtikelNr, BezeichnungD1, BezeichnungD2, BezeichnungD3, Lagerort, LagerVerbuchung, MengenEinheitD, Lagerbestand, Reserviert, Verkauft, BonusProzent, VP1, VP2, ErtragsKonto, Kostenstelle, MwstCode, EPaktuell, EPmix, BezeichnungF1, BezeichnungF2, BezeichnungF3, MengenEinheitF, [Rabattgewähren]) VALUES
  ('2001', 'Copy paper A4 80 g/m²', '500 sheets, white', 'FSC certified', 'Shelf A', -1, 'pkg', 180, 100, 300, 120, amt('6.90'), amt('5.90'), '3000', 10, 'MW81', amt('3.80'), amt('3.72'), '1021', 'BT-10080', '3400', '3410', -1),
  ('2002', 'Copy paper A3 80 g/m²', '500 sheets, white', 'FSC certified', 'Shelf A', -1, 'pkg', 24, 10, 40, 16, amt('14.50'), amt('12.90'), '3000', 10, 'MW81', amt('8.20'), amt('8.05'), '1021', 'BT-10380', '3400', '3410', -1),
  ('2003', 'Lever arch file A4, 8 cm', 'Cardboard, blue', '', 'Shelf A', -1, 'pcs', 140, 50, 200, 60, amt('4.90'), amt('4.20'), '3000', 10, 'MW81', amt('2.30'), amt('2.28'), '1021', 'BT-20818', '3400', '3410', -1),
  ('2004', 'Lever arch file A4, 4 cm', 'Cardboard, blue', '', 'Shelf A', -1, 'pcs', 35, 40, 120, 85, amt('4.50'), amt('3.90'), '3000', 10, 'MW81', amt('2.10'), amt('2.10'), '1021', 'BT-20418', '3400', '3410', -1),
  ('2005', 'Ballpoint pen, blue', 'Pack of 10', 'Retractable, medium refill', 'Shelf B', -1, 'pkg', 60, 20, 80, 20, amt('12.50'), amt('10.90'), '3000', 10, 'MW81', amt('6.40'), amt('6.35'), '1021', 'BT-30110', '3400', '3410', -1),
  ('2006', 'Pencil HB', 'Pack of 12', '', 'Shelf B', -1, 'pkg', 45, 15, 50, 5, amt('9.80'), amt('8.50'), '3000', 10, 'MW81', amt('4.90'), amt('4.90'), '1021', 'BT-30212', '3400', '3410', -1),
  ('2007', 'Sticky notes 76 x 76 mm', 'Pack of 12 pads', 'yellow, 100 sheets per pad', 'Shelf B', -1, 'pkg', 30, 20, 60, 30, amt('18.90'), amt('16.50'), '3000', 10, 'MW81', amt('10.20'), amt('10.10'), '1021', 'BT-31276', '3400', '3410', -1),
  ('2008', 'Envelopes C5', 'window on the right', 'Pack of 500', 'Main warehouse', -1, 'pkg', 12, 5, 20, 8, amt('39.00'), amt('34.00'), '3000', 10, 'MW81', amt('21.50'), amt('21.20'), '1021', 'BT-40500', '3400', '3410', -1),
  ('2009', 'Stapler', 'up to 30 sheets', 'metal, black', 'Shelf B', -1, 'pcs', 8, 5, 15, 7, amt('24.90'), amt('21.50'), '3000', 10, 'MW81', amt('13.80'), amt('13.80'), '1021', 'BT-50030', '3400', '3410', -1),
  ('2010', 'Staples 24/6', 'Pack of 1000', '', 'Shelf B', -1, 'pkg', 90, 30, 100, 10, amt('3.20'), amt('2.80'), '3000', 10, 'MW81', amt('1.40'), amt('1.38'), '1021', 'BT-50246', '3400', '3410', -1),
  ('2011', 'Clear folders A4', 'Pack of 100', 'PP, transparent', 'Shelf A', -1, 'pkg', 18, 10, 30, 12, amt('15.90'), amt('13.90'), '3000', 10, 'MW81', amt('8.60'), amt('8.60'), '1021', 'BT-60100', '3400', '3410', -1),
  ('2012', 'Labels 70 x 36 mm', '100 sheets of 24 labels', 'for laser and inkjet printers', 'Shelf A', -1, 'pkg', 6, 8, 20, 14, amt('29.50'), amt('25.90'), '3000', 10, 'MW81', amt('16.90'), amt('16.60'), '1021', 'BT-70036', '3400', '3410', -1),
  ('2013', 'Coffee beans Crema', 'medium roast', 'Arabica/Robusta', 'North warehouse', -1, 'kg', 25, 10, 40, 15, amt('24.50'), amt('21.90'), '3000', 10, 'MW26', amt('14.20'), amt('14.05'), '1021', 'BT-90100', '3400', '3410', -1),
  ('2014', 'Still mineral water', '6 x 1.5 l', '', 'North warehouse', -1, 'pkg', 40, 20, 60, 20, amt('7.80'), amt('6.90'), '3000', 10, 'MW26', amt('4.50'), amt('4.45'), '1021', 'BT-90206', '3400', '3410', -1),
  ('2015', 'Book: Accounting for SMEs', '4th edition', 'textbook, 420 pages', 'External store', -1, 'pcs', 12, 3, 10, -2, amt('59.00'), amt('52.00'), '3000', 10, 'MW26', amt('38.00'), amt('37.50'), '1025', 'ISBN 978-3-00-012345-6', '3400', '3410', 0),
  ('2016', 'Book: Swiss VAT in practice', '2025 edition', 'with net tax rate examples', 'External store', -1, 'pcs', 4, 3, 10, 6, amt('78.00'), amt('69.00'), '3000', 10, 'MW26', amt('51.00'), amt('51.00'), '1025', 'ISBN 978-3-00-054321-0', '3400', '3410', 0),
  ('2017', 'Notebook 15.6"', 'Intel Core i5, 16 GB RAM', '512 GB SSD, Windows 11 Pro', 'Main warehouse', -1, 'pcs', 6, 2, 8, 2, amt('1290.00'), amt('1180.00'), '3000', 10, 'MW81', amt('980.00'), amt('995.00'), '1022', 'AIT-NB156-I5', '3400', '3410', -1),
  ('2018', 'Notebook 14" Business', 'Intel Core i7, 32 GB RAM', '1 TB SSD, Windows 11 Pro', 'Main warehouse', -1, 'pcs', 3, 2, 5, 2, amt('1590.00'), amt('1450.00'), '3000', 10, 'MW81', amt('1210.00'), amt('1210.00'), '1022', 'AIT-NB14-I7', '3400', '3410', -1),
  ('2019', 'Monitor 27"', 'IPS, 2560 x 1440', 'height adjustable', 'Main warehouse', -1, 'pcs', 9, 4, 12, 3, amt('389.00'), amt('349.00'), '3000', 10, 'MW81', amt('270.00'), amt('274.50'), '1022', 'AIT-MON27-QHD', '3400', '3410', -1),
  ('2020', 'Monitor 24"', 'IPS, full HD', '', 'Main warehouse', -1, 'pcs', 14, 4, 12, -2, amt('219.00'), amt('195.00'), '3000', 10, 'MW81', amt('148.00'), amt('150.20'), '1022', 'AIT-MON24-FHD', '3400', '3410', -1),
  ('2021', 'USB-C docking station', '2 x HDMI, LAN, 4 x USB', 'incl. 100 W power supply', 'Main warehouse', -1, 'pcs', 5, 3, 10, 5, amt('179.00'), amt('159.00'), '3000', 10, 'MW81', amt('118.00'), amt('118.00'), '1022', 'AIT-DOCK-C100', '3400', '3410', -1),
  ('2022', 'Wireless keyboard', 'Swiss layout', '', 'North warehouse', -1, 'pcs', 15, 5, 15, 0, amt('59.00'), amt('52.00'), '3000', 10, 'MW81', amt('34.00'), amt('33.80'), '1022', 'AIT-KB-CH', '3400', '3410', -1),
  ('2023', 'Wireless mouse', 'optical, 3 buttons', '', 'North warehouse', -1, 'pcs', 22, 5, 20, -2, amt('39.00'), amt('34.50'), '3000', 10, 'MW81', amt('21.00'), amt('21.00'), '1022', 'AIT-MOUSE-3', '3400', '3410', -1),
  ('2024', 'Laser printer A4', 'monochrome, duplex, LAN', '40 pages per minute', 'Main warehouse', -1, 'pcs', 2, 2, 4, 2, amt('329.00'), amt('295.00'), '3000', 10, 'MW81', amt('228.00'), amt('231.00'), '1024', 'DW-LJ4040', '3400', '3410', -1),
  ('2025', 'Toner cartridge, black', 'for laser printer 2024', 'approx. 3000 pages', 'Shelf B', -1, 'pcs', 7, 6, 15, 8, amt('89.00'), amt('79.00'), '3000', 10, 'MW81', amt('52.00'), amt('52.40'), '1024', 'DW-TN40-BK', '3400', '3410', -1),
  ('2026', 'Multifunction printer, colour', 'A4, print, scan, copy', 'Wi-Fi and LAN', 'Main warehouse', -1, 'pcs', 1, 1, 3, 2, amt('649.00'), amt('589.00'), '3000', 10, 'MW81', amt('462.00'), amt('462.00'), '1024', 'DW-MFC-C460', '3400', '3410', -1),
  ('2027', 'Network switch, 24 ports', 'gigabit, managed', '19-inch rack mount', 'Main warehouse', -1, 'pcs', 3, 1, 4, 1, amt('349.00'), amt('315.00'), '3000', 10, 'MW81', amt('236.00'), amt('238.00'), '1023', 'NC-SW24G-M', '3400', '3410', -1),
  ('2028', 'Wireless access point', 'Wi-Fi 6, PoE', 'ceiling or wall mount', 'Main warehouse', -1, 'pcs', 8, 3, 10, 2, amt('189.00'), amt('169.00'), '3000', 10, 'MW81', amt('124.00'), amt('125.10'), '1023', 'NC-AP6-POE', '3400', '3410', -1),
  ('2029', 'Patch cable Cat. 6, 5 m', 'RJ45, grey', '', 'Shelf B', -1, 'pcs', 48, 20, 60, 12, amt('12.90'), amt('10.90'), '3000', 10, 'MW81', amt('4.80'), amt('4.75'), '1023', 'NC-PC6-5G', '3400', '3410', -1),
  ('2030', 'Network cable Cat. 7', 'installation cable, per metre', '', 'External store', -1, 'm', 410, 100, 500, 90, amt('2.40'), amt('2.10'), '3000', 10, 'MW81', amt('0.95'), amt('0.93'), '1023', 'NC-VK7-100', '3400', '3410', -1),
  ('2031', 'UPS 1500 VA', 'line-interactive, 900 W', 'tower, with USB interface', 'Main warehouse', -1, 'pcs', 2, 1, 3, 1, amt('459.00'), amt('415.00'), '3000', 10, 'MW81', amt('318.00'), amt('318.00'), '1022', 'AIT-UPS1500', '3400', '3410', -1),
  ('2032', 'External SSD 1 TB', 'USB-C 3.2', 'incl. backup software', 'North warehouse', -1, 'pcs', 11, 4, 12, 1, amt('149.00'), amt('134.00'), '3000', 10, 'MW81', amt('96.00'), amt('97.30'), '1022', 'AIT-SSD1T-C', '3400', '3410', -1),
  ('2033', 'Office suite standard', '1-year subscription', 'per user', ' ', 0, 'licence', 0, 0, 0, 0, amt('129.00'), amt('115.00'), '3000', 10, 'MW81', amt('92.00'), amt('92.00'), '1022', 'AIT-OFF-STD-1Y', '3400', '3410', -1),
  ('2034', 'Antivirus business', '1-year subscription', 'per device', ' ', 0, 'licence', 0, 0, 0, 0, amt('49.00'), amt('43.00'), '3000', 10, 'MW81', amt('31.00'), amt('31.00'), '1022', 'AIT-AV-BIZ-1Y', '3400', '3410', -1),
  ('2035', 'IT consulting', 'time and material', '', ' ', 0, 'h', 0, 0, 0, 0, amt('160.00'), amt('145.00'), '3200', 30, 'MW81', amt('85.00'), amt('85.00'), ' ', '', '3400', '3410', -1),
  ('2036', 'Installation and set-up', 'hardware and software', 'time and material', ' ', 0, 'h', 0, 0, 0, 0, amt('135.00'), amt('120.00'), '3200', 20, 'MW81', amt('75.00'), amt('75.00'), ' ', '', '3400', '3410', -1),
  ('2037', 'On-site support', 'per quarter of an hour begun', '', ' ', 0, 'h', 0, 0, 0, 0, amt('145.00'), amt('130.00'), '3200', 20, 'MW81', amt('80.00'), amt('80.00'), ' ', '', '3400', '3410', -1),
  ('2038', 'Remote maintenance', 'over a secure connection', 'per quarter of an hour begun', ' ', 0, 'h', 0, 0, 0, 0, amt('120.00'), amt('108.00'), '3200', 20, 'MW81', amt('65.00'), amt('65.00'), ' ', '', '3400', '3410', -1),
  ('2039', 'Support contract basic', 'up to 5 workstations', 'response time 1 working day', ' ', 0, 'month', 0, 0, 0, 0, amt('290.00'), amt('260.00'), '3200', 20, 'MW81', amt('150.00'), amt('150.00'), ' ', '', '3400', '3410', 0),
  ('2040', 'Support contract premium', 'up to 20 workstations', 'response time 4 hours', ' ', 0, 'month', 0, 0, 0, 0, amt('590.00'), amt('530.00'), '3200', 20, 'MW81', amt('310.00'), amt('310.00'), ' ', '', '3400', '3410', 0),
  ('2041', 'Accounting training', 'full-day course, max. 8 people', 'incl. course material', ' ', 0, 'day', 0, 0, 0, 0, amt('1200.00'), amt('1080.00'), '3200', 30, 'MW81', amt('480.00'), amt('480.00'), ' ', '', '3400', '3410', -1),
  ('2042', 'Call-out charge', 'Zurich area', '', ' ', 0, 'flat', 0, 0, 0, 0, amt('60.00'), amt('60.00'), '3200', 20, 'MW81', amt('25.00'), amt('25.00'), ' ', '', '3400', '3410', 0),
  ('2043', 'Shipping flat rate abroad', 'export deliveries only', '', ' ', 0, 'flat', 0, 0, 0, 0, amt('35.00'), amt('35.00'), '3200', 10, 'MW0', amt('24.00'), amt('24.00'), ' ', '', '3400', '3410', 0);
