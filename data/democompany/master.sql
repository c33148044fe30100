-- Company-wide rows of the demo company: company information, price lists,
-- groups, currencies, countries, shipping types and user-defined fields.
INSERT INTO CINF (CompnyName, CompnyAddr, Country, MainCurncy, SysCurrncy, Version, LawsSet)
VALUES ('אורות המפרץ סחר והפצה בע"מ', 'דרך העצמאות 12, חיפה', 'IL', 'ILS', 'USD', 1000190, 'IL');

INSERT INTO OADP (BitmapPath, AttachPath) VALUES ('/srv/company/bitmaps/', '/srv/company/attachments/');

INSERT INTO OPLN (ListNum, ListName, BASE_NUM, Factor, PrimCurr) VALUES
  (1, 'מחירון בסיס', 1, 1, 'ILS'),
  (2, 'מחירון קמעונאי', 1, 1.17, 'ILS'),
  (3, 'מחירון סיטונאי', 1, 0.85, 'ILS'),
  (4, 'Export USD', 1, 0.2778, 'USD'),
  (5, 'Europe EUR', 1, 0.2564, 'EUR'),
  (6, 'מחירון רכש', 1, 0.6, 'ILS');

INSERT INTO OITB (ItmsGrpCod, ItmsGrpNam) VALUES
  (100, 'פריטים'), (101, 'מוצרי חלב'), (102, 'מאפים'), (103, 'משקאות'),
  (104, 'ניקיון'), (105, 'חטיפים'), (106, 'שימורים'), (107, 'מוצרי חשמל');

INSERT INTO OMRC (FirmCode, FirmName) VALUES
  (-1, '- ללא יצרן -'), (1, 'מחלבות הגליל'), (2, 'מאפיית השחר'), (3, 'Northwind Foods'),
  (4, 'ניקיון פלוס'), (5, 'Contoso Electric');

-- Item properties 1 to 64, as every company has them.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 64)
INSERT INTO OITG (ItmsTypCod, ItmsGrpNam)
SELECT i, CASE i WHEN 1 THEN 'כשר' WHEN 2 THEN 'יבוא' WHEN 3 THEN 'מבצע' WHEN 4 THEN 'Organic'
                 WHEN 5 THEN 'קירור' ELSE 'תכונה ' || i END
FROM n;

-- Business-partner properties 1 to 64.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 64)
INSERT INTO OCQG (GroupCode, GroupName)
SELECT i, CASE i WHEN 1 THEN 'לקוח VIP' WHEN 2 THEN 'משלוח מהיר' WHEN 3 THEN 'Export' ELSE 'תכונה ' || i END
FROM n;

INSERT INTO OCRG (GroupCode, GroupName, GroupType) VALUES
  (100, 'לקוחות', 'C'), (101, 'רשתות', 'C'), (102, 'Export customers', 'C'),
  (103, 'ספקים', 'S'), (104, 'Foreign vendors', 'S');

INSERT INTO OCRN (CurrCode, CurrName, ChkName, DocCurrCod, FrgnName) VALUES
  ('ILS', 'שקל חדש', 'שקלים', '₪', 'New Shekel'),
  ('USD', 'דולר ארה"ב', 'דולרים', '$', 'US Dollar'),
  ('EUR', 'אירו', 'אירו', '€', 'Euro'),
  ('GBP', 'לירה שטרלינג', 'לירות', '£', 'Pound Sterling'),
  ('JPY', 'ין יפני', 'ין', '¥', 'Japanese Yen'),
  ('CHF', 'פרנק שוויצרי', 'פרנקים', NULL, 'Swiss Franc');

INSERT INTO OCRY (Code, Name) VALUES
  ('IL', 'ישראל'), ('US', 'USA'), ('DE', 'Germany'), ('GB', 'United Kingdom'), ('FR', 'France');

INSERT INTO OCST (Code, Country, Name) VALUES
  ('NY', 'US', 'New York'), ('CA', 'US', 'California'), ('TX', 'US', 'Texas');

INSERT INTO OSHP (TrnspCode, TrnspName, WebSite) VALUES
  (1, 'שליח', NULL), (2, 'דואר ישראל', NULL), (3, 'איסוף עצמי', NULL),
  (4, 'משאית החברה', NULL), (5, 'UPS', 'www.ups.com');

INSERT INTO CUFD (TableID, FieldID, AliasID, Descr, TypeID, SizeID) VALUES
  ('OITM', 0, 'Color', 'צבע', 'A', 20),
  ('OITM', 1, 'Size', 'מידה', 'A', 10),
  ('OCRD', 0, 'Region', 'אזור הפצה', 'A', 30),
  ('OCRD', 1, 'PriceList', 'מחירון למדבקות', 'N', 6),
  ('OINV', 0, 'Driver', 'נהג', 'A', 30),
  ('OINV', 1, 'Boxes', 'מספר ארגזים', 'N', 6),
  ('OINV', 2, 'Internal', '', 'A', 10),
  ('INV1', 0, 'LotRemark', 'הערת אצווה', 'A', 30);
