-- Partners for reading the price lists of the account definitions from the
-- user field U_PriceList: a zero and a negative value (both not read) and a
-- code holding an apostrophe with a positive value (read). Leads, so that
-- the customer and supplier lists stay as they are.
INSERT INTO OCRD (CardCode, CardName, CardFName, CardType, GroupCode, Currency, U_PriceList) VALUES
  ('LED01', 'ליד מחירון אפס', 'Lead zero price list', 'L', 100, 'ILS', 0),
  ('LED02', 'ליד מחירון שלילי', 'Lead negative price list', 'L', 100, 'ILS', -1),
  ('LED''03', 'ליד עם גרש', 'Lead with an apostrophe', 'L', 100, 'ILS', 2);
